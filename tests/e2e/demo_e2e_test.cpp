// The built demo, run in the shared Xvfb and driven with real X input: the start-up
// question, window sizes, the scene on screen, the overlay and its keys, mouse drags,
// the two ways to end it, and a missing or corrupt image. The same tests drive the Windows
// build under Wine when VELVIK_E2E_WINE_RUN names the Wine launcher.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik_e2e;
namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Esempio su come usare il generatore di particelle";
const char* const kQuestionTrace = "[Video!] Settare lo schermo intero?  \n";

// The build under test: the Linux one over our layer, or the Windows one under Wine.
struct Flavour {
  std::string wineRun;  // the Wine launcher; empty for the Linux build
  std::string probe;    // the Windows build's window_probe.exe
  bool wine() const { return !wineRun.empty(); }
};
const Flavour& Build() {
  static const Flavour f = [] {
    Flavour b;
    if (const char* r = std::getenv("VELVIK_E2E_WINE_RUN")) b.wineRun = r;
    if (const char* p = std::getenv("VELVIK_E2E_WINDOW_PROBE")) b.probe = p;
    return b;
  }();
  return f;
}

// The demo: the one built beside its images, or the command VELVIK_DEMO_BINARY names (the
// installed demo).
std::string Binary() {
  if (const char* installed = std::getenv("VELVIK_DEMO_BINARY"); installed && *installed) return installed;
  return (fs::path(DemoDir()) / (Build().wine() ? "velvik-demo.exe" : "velvik-demo")).string();
}
// Where the scene is watched from: the demo's build folder, or VELVIK_DEMO_WORKDIR.
std::string WorkDir() {
  const char* dir = std::getenv("VELVIK_DEMO_WORKDIR");
  return dir && *dir ? dir : DemoDir();
}
std::vector<std::string> Command() {
  if (Build().wine()) return {Build().wineRun, Binary()};
  return {Binary()};
}

// The key that answers No to the question: N, the No button's mnemonic. A yes/no box has no
// Cancel button, so Escape does nothing there.
const char* NoKey() { return "n"; }

// Our layer also writes every message box's text to standard error; Win32 does not.
bool TracesMessageBoxes() { return !Build().wine(); }

// The window's outer rectangle in screen pixels. Over our layer the X window is the whole
// window; under Wine (no window manager) the X window is the client area, and the real
// Win32 is asked for the outer rectangle (window_probe.exe).
std::optional<WindowInfo> Outer(XSession& x, const WindowInfo& w) {
  if (!Build().wine()) return w;
  const std::string cmd = "DISPLAY=" + x.display_name() + " '" + Build().wineRun + "' '" + Build().probe + "' '" +
                          w.name + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  char line[256] = {};
  const bool got = std::fgets(line, sizeof line, p) != nullptr;
  pclose(p);
  std::istringstream in(got ? line : "");
  std::string word;
  long l = 0, t = 0, r = 0, b = 0;
  if (!(in >> word >> l >> t >> r >> b) || word != "outer") return std::nullopt;
  WindowInfo o = w;
  o.x = static_cast<int>(l), o.y = static_cast<int>(t);
  o.width = static_cast<int>(r - l), o.height = static_cast<int>(b - t);
  return o;
}

// Screen row of the top of the 800 x 600 viewport the demo draws into: OpenGL places it at
// the client area's lower-left corner, so a client area smaller than the window (Win32's,
// under its title bar) shows all but its top rows.
int ViewTop(const WindowInfo& w) { return w.y + w.height - 600; }

// Starts the demo in `dir`, waits for its question, answers it with `key` over the box,
// and waits for the main window.
struct Running {
  std::unique_ptr<DemoProcess> demo;
  std::optional<WindowInfo> window;
};

// Answers a message box with `keys`, typed on the keyboard: our layer's box takes the
// keyboard focus when it appears. Wine's box, with no window manager, does not, so there the
// keys are sent to it. The box may take a moment after it appears before it listens, so the
// keys are repeated, a little apart, until the box has gone or 30 seconds have passed.
bool Answer(XSession& x, const WindowInfo& box, std::initializer_list<const char*> keys) {
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < end) {
    Sleep(200ms);
    for (const char* key : keys) {
      if (Build().wine()) x.SendKey(box.id, key);
      else x.Tap(key);
    }
    if (x.WaitNoWindow(box.name, 1s)) return true;
  }
  return false;
}
bool Answer(XSession& x, const WindowInfo& box, const char* key) { return Answer(x, box, {key}); }

Running Start(XSession& x, const std::string& dir, const char* key) {
  Running r;
  r.demo = std::make_unique<DemoProcess>(Command(), dir, x.display_name());
  std::optional<WindowInfo> box = x.WaitWindow("Video!", 30s);
  if (!box || !Answer(x, *box, key)) return r;
  r.window = x.WaitWindow(kTitle);
  if (r.window) x.Focus(r.window->id);
  return r;
}

int CountLines(const std::string& log, const std::string& prefix) {
  int n = 0;
  std::size_t pos = 0;
  while ((pos = log.find(prefix, pos)) != std::string::npos) {
    if (pos == 0 || log[pos - 1] == '\n') ++n;
    pos += prefix.size();
  }
  return n;
}

// ---- where the scene's layout puts things on an 800 x 600 window, before any drag ----

// Row-major 4 x 4 matrices, applied to column vectors as OpenGL does.
using Mat4 = std::array<std::array<double, 4>, 4>;
Mat4 Mul(const Mat4& a, const Mat4& b) {
  Mat4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}
Mat4 Translate(double x, double y, double z) { return {{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}, {0, 0, 0, 1}}}; }
// glRotate's matrix.
Mat4 Rotate(double deg, double x, double y, double z) {
  const double l = std::sqrt(x * x + y * y + z * z);
  x /= l, y /= l, z /= l;
  const double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
  return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0},
           {t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0},
           {t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0},
           {0, 0, 0, 1}}};
}
// gluPerspective's matrix.
Mat4 Perspective(double fovy, double aspect, double n, double f) {
  const double ct = 1 / std::tan(fovy * M_PI / 360);
  return {{{ct / aspect, 0, 0, 0}, {0, ct, 0, 0}, {0, 0, (f + n) / (n - f), 2 * f * n / (n - f)}, {0, 0, -1, 0}}};
}

// Window pixel (top-left origin) of a point in scene coordinates, seen through the demo's
// camera with the view not yet dragged.
struct Px {
  int x, y;
};
Px Project(double x, double y, double z) {
  const Mat4 camera = Mul(Mul(Translate(0, -2, -30), Rotate(25, 1, 0, 0)), Rotate(45, 0, -1, 0));
  const Mat4 mvp = Mul(Perspective(45, 800.0 / 600.0, 0.1, 100), camera);
  const double p[4] = {x, y, z, 1};
  double o[4] = {};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) o[r] += mvp[r][k] * p[k];
  return {static_cast<int>(std::lround((o[0] / o[3] + 1) / 2 * 800)),
          static_cast<int>(std::lround((1 - o[1] / o[3]) / 2 * 600))};
}

// Colour statistics of a square patch of a shot.
struct Stats {
  double mean[3] = {};
  double lumaStd = 0;
  double blueShare = 0;  // pixels clearly bluer than red
  double greyShare = 0;  // neutral pixels of middle brightness (steel)
  double brightShare = 0;  // bright pixels
};
Stats Patch(const Shot& s, Px c, int half) {
  Stats st;
  std::vector<double> lum;
  int n = 0;
  for (int y = c.y - half; y <= c.y + half; ++y)
    for (int x = c.x - half; x <= c.x + half; ++x) {
      if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
      const std::uint8_t* p = s.at(x, y);
      for (int k = 0; k < 3; ++k) st.mean[k] += p[k];
      const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      lum.push_back(l);
      if (p[2] > p[0] + 40) st.blueShare += 1;
      if (std::abs(p[0] - p[2]) < 25 && std::abs(p[0] - p[1]) < 25 && l > 60 && l < 230) st.greyShare += 1;
      if (l > 150) st.brightShare += 1;
      ++n;
    }
  if (n == 0) return st;
  for (double& m : st.mean) m /= n;
  st.blueShare /= n, st.greyShare /= n, st.brightShare /= n;
  double mu = 0;
  for (double l : lum) mu += l;
  mu /= n;
  for (double l : lum) st.lumaStd += (l - mu) * (l - mu);
  st.lumaStd = std::sqrt(st.lumaStd / n);
  return st;
}

// The lit top of the lower wall block, between the middle and right spouts.
Px WallPoint() { return Project(6, 0, 0); }
// The grating (and the water below it) in front, clear of the waterfalls.
Px GratingPoint() { return Project(3, 0, 14); }
// The middle waterfall halfway down its arc.
Px FallPoint() { return Project(0, 5, 4.5); }

// Share of pixels whose channels differ by more than `tolerance`.
double ChangedShare(const Shot& a, const Shot& b, int tolerance = 24) {
  int changed = 0;
  const int n = a.width * a.height;
  for (int i = 0; i < n; ++i) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a.rgb[i * 3 + k] - b.rgb[i * 3 + k]));
    if (d > tolerance) ++changed;
  }
  return static_cast<double>(changed) / n;
}

// ---- the overlay text, compared against the framework's own rendering of it ----

constexpr int kTextX = 0, kTextY = 20, kTextW = 260, kTextH = 55;  // window pixels, top-left

// Pixels of the overlay's grey (0.8 of full scale).
std::vector<bool> GreyMask(const std::uint8_t* rgb, int stride, bool topDown) {
  std::vector<bool> m(kTextW * kTextH);
  for (int y = 0; y < kTextH; ++y)
    for (int x = 0; x < kTextW; ++x) {
      const int row = topDown ? y : kTextH - 1 - y;
      const std::uint8_t* p = rgb + (static_cast<std::size_t>(row) * kTextW + x) * stride;
      m[y * kTextW + x] = std::abs(p[0] - 204) <= 6 && std::abs(p[1] - 204) <= 6 && std::abs(p[2] - 204) <= 6;
    }
  return m;
}

int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

int Count(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), true)); }

// "num: 0" to "num: 14" drawn by the framework's text call in the overlay frame of an
// 800 x 600 window (this process's own, on SDL's offscreen driver).
const std::vector<std::vector<bool>>& References() {
  static std::vector<std::vector<bool>> refs = [] {
    std::vector<std::vector<bool>> out;
    velvik_test::EnsureMainWindow(800, 600);
    velvik::InitText(0, 0, 0, 2);
    for (int n = 0; n <= 14; ++n) {
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      velvik::OpenGL_I2D(0, 0, 0, 0);
      glDisable(GL_TEXTURE_2D);
      glDisable(GL_LIGHTING);
      glColor3f(0.8f, 0.8f, 0.8f);
      const std::string text = "num: " + std::to_string(n);
      velvik::PutGLText(-380, 240, 0.5f, text.c_str());
      glFinish();
      const std::vector<std::uint8_t> px = velvik_test::ReadPixels(kTextX, 600 - kTextY - kTextH, kTextW, kTextH);
      out.push_back(GreyMask(px.data(), 4, false));
    }
    return out;
  }();
  return refs;
}

// The value the overlay shows in a shot of the window's corner: the reference that differs
// from it in fewest pixels, when that one fits closely and clearly better than any other;
// otherwise -1. `differing` receives the best reference's count of differing pixels.
int ReadOverlay(XSession& x, const WindowInfo& w, int* differing = nullptr) {
  const Shot s = x.Grab(w.x + kTextX, ViewTop(w) + kTextY, kTextW, kTextH);
  const std::vector<bool> m = GreyMask(s.rgb.data(), 3, true);
  int best = -1, bd = 1 << 30, second = 1 << 30;
  for (int n = 0; n <= 14; ++n) {
    const int d = Differing(m, References()[n]);
    if (d < bd) second = bd, bd = d, best = n;
    else if (d < second) second = d;
  }
  if (differing) *differing = bd;
  return bd * 10 <= Count(References()[best]) && bd * 2 < second ? best : -1;
}

// Waits for the overlay to read `value` while no key changes it: a shot that cannot be read
// (seen once on a loaded machine) is looked at again; any other value fails at the deadline.
::testing::AssertionResult OverlayComesToRead(XSession& x, const WindowInfo& w, int value, const DemoProcess* demo) {
  return WaitFor(
      [&](std::string& seen) {
        int differing = 0;
        const int read = ReadOverlay(x, w, &differing);
        seen = "the overlay read as " + std::to_string(read) + ", " + std::to_string(differing) +
               " pixels differing from the best match";
        return read == value;
      },
      30s, "the overlay to read " + std::to_string(value), ScreenAndLog(x, demo), 100ms);
}

// Watches the running demo: the values the overlay passes through, and a count of new
// frames (each change of the moving waterfall is at least one more frame drawn).
struct Watch {
  XSession& x;
  const WindowInfo& w;
  std::vector<int> seen;
  int frames = 0;
  Shot last;

  Watch(XSession& xs, const WindowInfo& win) : x(xs), w(win) {
    seen.push_back(ReadOverlay(x, w));
    last = Fall();
  }
  // The middle of the window, where some particle is always on the move.
  Shot Fall() { return x.Grab(w.x + w.width / 8, w.y + w.height / 4, w.width * 3 / 4, w.height / 2); }
  void Poll() {
    const int v = ReadOverlay(x, w);
    if (v >= 0 && v != seen.back()) seen.push_back(v);
    Shot now = Fall();
    if (now.rgb != last.rgb) ++frames, last = std::move(now);
  }
  // Polls until `done` holds or three minutes have passed; false on time-out. (On a busy
  // machine the full-screen frames on llvmpipe come a few a second.)
  template <class F>
  bool Until(F done) {
    const auto end = std::chrono::steady_clock::now() + 180s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Poll();
      Sleep(5ms);
    }
    return true;
  }
  // Waits until at least n more frames have been drawn.
  bool Frames(int n) {
    const int target = frames + n;
    return Until([&] { return frames >= target; });
  }
};

// Rests the pointer over the window (so that keys reach it) and lets 40 frames pass: by
// then every particle of the first burst has been reborn at its spout, and the
// waterfalls have their settled shape.
void Settle(XSession& x, const WindowInfo& w) {
  x.MovePointer(w.x + w.width / 2, w.y + w.height / 2);
  Watch watch(x, w);
  ASSERT_TRUE(watch.Frames(40)) << "the demo draws no frames";
}

// Holds `key` until the overlay has shown `first_stop` and then `then_stop`, releases it,
// and lets enough frames pass for the release to be handled. Returns every value shown.
std::vector<int> HoldAndWatch(XSession& x, const WindowInfo& w, const char* key, int first_stop, int then_stop) {
  Watch watch(x, w);
  x.Key(key, true);
  bool passed_first = false;
  std::size_t checked = 0;
  watch.Until([&] {
    for (; checked < watch.seen.size(); ++checked) {
      if (watch.seen[checked] == first_stop && checked > 0) passed_first = true;
      else if (passed_first && watch.seen[checked] == then_stop) return true;
    }
    return false;
  });
  x.Key(key, false);
  // The key-up waits its turn in the queue (one message per frame); then no more steps.
  watch.Frames(25);
  return watch.seen;
}

std::string Text(const std::vector<int>& values) {
  std::string t;
  for (int n : values) t += std::to_string(n) + " ";
  return t;
}

class DemoE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "no X display";
    ASSERT_TRUE(fs::exists(Binary())) << Binary();
  }
  XSession x;
};

// Auto-repeat on for as long as it lives, and back off after, whatever happens.
struct AutoRepeatOn {
  XSession& x;
  explicit AutoRepeatOn(XSession& xs) : x(xs) { x.AutoRepeat(true); }
  ~AutoRepeatOn() { x.AutoRepeat(false); }
};

// ---- the tests ----
// With no window manager in the Xvfb, the tests give the demo's window the keyboard focus
// themselves once it appears, as a window manager would.

struct StartCase {
  std::initializer_list<const char*> answer;  // keys typed on the question
  bool fullScreen;
  bool closeByWindow;  // end through the window's close request instead of Escape
};

TEST_F(DemoE2E, QuestionChoosesWindowSizeAndBothWaysOutExitCleanly) {
  // N and Y are the buttons' mnemonics; Return presses the focused button (Yes, the
  // default), and Tab moves the focus to No, which Space presses.
  const StartCase cases[] = {{{"n"}, false, false},
                             {{"Return"}, true, true},
                             {{"Tab", "space"}, false, true},
                             {{"y"}, true, false}};
  for (const StartCase& c : cases) {
    std::string keys;
    for (const char* k : c.answer) keys += std::string(" ") + k;
    SCOPED_TRACE("answer" + keys + (c.closeByWindow ? ", closed" : ", Escape"));
    DemoProcess demo(Command(), DemoDir(), x.display_name());
    std::optional<WindowInfo> box = x.WaitWindow("Video!", 30s);
    ASSERT_TRUE(box) << demo.Log();
    if (TracesMessageBoxes()) {
      EXPECT_EQ(CountLines(demo.Log(), kQuestionTrace), 1) << demo.Log();
    }
    EXPECT_FALSE(x.WaitWindow(kTitle, 0ms)) << "the window opens only after the answer";
    // Win32's yes/no box has no Cancel button: Escape does nothing. (Wine's box answers
    // Escape with IDCANCEL, which the demo takes as Yes: there Win32 is not followed.)
    if (!Build().wine()) {
      Sleep(300ms);
      x.Tap("Escape");
      EXPECT_FALSE(x.WaitNoWindow("Video!", 700ms)) << "Escape answered the question";
    }
    ASSERT_TRUE(Answer(x, *box, c.answer));
    std::optional<WindowInfo> w = x.WaitWindow(kTitle);
    ASSERT_TRUE(w) << demo.Log();
    x.Focus(w->id);
    const std::optional<WindowInfo> outer = Outer(x, *w);
    ASSERT_TRUE(outer);
    if (c.fullScreen) {
      EXPECT_EQ(outer->x, 0);
      EXPECT_EQ(outer->y, 0);
      EXPECT_EQ(outer->width, x.screen_width());
      EXPECT_EQ(outer->height, x.screen_height());
    } else if (Build().wine()) {
      // With no window manager Wine draws the frame itself, around the 800 x 600 client
      // area the demo asked for (window_size_test reads the client rectangle itself).
      EXPECT_EQ(outer->x, 0);
      EXPECT_EQ(outer->y, 0);
      EXPECT_GT(outer->width, 800);
      EXPECT_LE(outer->width, 820);
      EXPECT_GT(outer->height, 600);
      EXPECT_LE(outer->height, 660);
    } else {
      EXPECT_EQ(outer->x, 0);
      EXPECT_EQ(outer->y, 0);
      EXPECT_EQ(outer->width, 800);
      EXPECT_EQ(outer->height, 600);
    }
    x.MovePointer(w->x + w->width / 2, w->y + w->height / 2);
    Sleep(1s);
    ASSERT_TRUE(demo.Running());
    if (c.closeByWindow) {
      x.RequestClose(w->id);
    } else {
      x.Tap("Escape");
    }
    const std::optional<int> code = demo.WaitExit(30s);
    ASSERT_TRUE(code) << "the demo did not end";
    EXPECT_EQ(*code, 0) << demo.Log();
    EXPECT_TRUE(x.WaitNoWindow(kTitle, 2s));
  }
}

TEST_F(DemoE2E, SceneShowsWallWaterGratingAndWaterfalls) {
  Running r = Start(x, WorkDir(), NoKey());
  ASSERT_TRUE(r.window) << r.demo->Log();
  Settle(x, *r.window);
  const Shot s = x.Grab(r.window->x, ViewTop(*r.window), 800, 600);

  const Stats wall = Patch(s, WallPoint(), 12);
  // Stone: warm (red at least blue), lit, and textured, not a flat colour.
  EXPECT_GE(wall.mean[0], wall.mean[2]);
  EXPECT_GT(wall.mean[0], 60);
  EXPECT_GT(wall.lumaStd, 6);
  EXPECT_LT(wall.blueShare, 0.05);

  // Grating bars of neutral steel, and water showing blue through the holes.
  const Stats grating = Patch(s, GratingPoint(), 20);
  EXPECT_GT(grating.greyShare, 0.2);
  EXPECT_GT(grating.blueShare, 0.2);

  // The middle waterfall: bright spray where the arc passes, none on the wall beside it.
  const Stats fall = Patch(s, FallPoint(), 10);
  EXPECT_GT(fall.brightShare, 0.3);
  EXPECT_LT(wall.brightShare, fall.brightShare);

  // The overlay's grey text near the upper-left corner.
  EXPECT_TRUE(OverlayComesToRead(x, *r.window, 6, r.demo.get()));

  x.Tap("Escape");
  EXPECT_EQ(r.demo->WaitExit(30s).value_or(-999), 0);
}

TEST_F(DemoE2E, OverlayStartsAtSixAndKeysStepWithWraps) {
  ASSERT_EQ(References().size(), 15u);
  // The references themselves must tell the values apart.
  for (int a = 0; a <= 14; ++a) {
    EXPECT_GT(Count(References()[a]), 200) << a;
    for (int b = a + 1; b <= 14; ++b) EXPECT_GT(Differing(References()[a], References()[b]), 40) << a << " " << b;
  }

  Running r = Start(x, DemoDir(), NoKey());
  ASSERT_TRUE(r.window) << r.demo->Log();
  Settle(x, *r.window);
  ASSERT_TRUE(OverlayComesToRead(x, *r.window, 6, r.demo.get()));

  // Holding D: 6, 7, ..., 14, 0, 1 (and perhaps a step more before the release is seen).
  const std::vector<int> up = HoldAndWatch(x, *r.window, "d", 0, 1);
  SCOPED_TRACE("values shown while D was held: " + Text(up));
  ASSERT_GE(up.size(), 11u);
  EXPECT_EQ(up.front(), 6);
  for (std::size_t i = 1; i < up.size(); ++i) EXPECT_EQ(up[i], (up[i - 1] + 1) % 15) << "step " << i;

  // A short tap changes nothing: the press and the release are handled in consecutive
  // frames, so the key is seen held for one frame only.
  Watch tap(x, *r.window);
  x.Key("a", true);
  x.Key("a", false);
  ASSERT_TRUE(tap.Frames(25));
  EXPECT_EQ(tap.seen.size(), 1u) << "value " << tap.seen.back();

  // Holding A: down through 0, 14, 13.
  const std::vector<int> down = HoldAndWatch(x, *r.window, "a", 14, 13);
  ASSERT_GE(down.size(), 3u);
  EXPECT_EQ(down.front(), up.back());
  SCOPED_TRACE("values shown while A was held: " + Text(down));
  for (std::size_t i = 1; i < down.size(); ++i) EXPECT_EQ(down[i], (down[i - 1] + 14) % 15) << "step " << i;
  EXPECT_NE(std::find(down.begin(), down.end(), 0), down.end());

  x.Tap("Escape");
  EXPECT_EQ(r.demo->WaitExit(30s).value_or(-999), 0);
}

TEST_F(DemoE2E, LeftAndRightDragsChangeTheView) {
  Running r = Start(x, DemoDir(), NoKey());
  ASSERT_TRUE(r.window) << r.demo->Log();
  Settle(x, *r.window);
  // The upper right of the window shows only the static wall: unchanged from frame to frame.
  auto corner = [&] { return x.Grab(r.window->x + 500, r.window->y + 20, 200, 120); };
  // Lets 20 frames pass: a drag is a handful of messages, handled one per frame.
  auto handled = [&] {
    Watch watch(x, *r.window);
    ASSERT_TRUE(watch.Frames(20));
  };
  const Shot idle1 = corner();
  handled();
  const Shot idle2 = corner();
  // The lights, textures and camera are the same every frame: the static scene repeats exactly.
  ASSERT_LT(ChangedShare(idle1, idle2, 0), 0.005) << "the corner is not static";

  x.Drag(1, 400, 300, 430, 300, 6);  // left drag right: turns the view about the vertical axis
  handled();
  const Shot turned = corner();
  EXPECT_GT(ChangedShare(idle2, turned, 6), 0.2);
  handled();
  const Shot turned2 = corner();
  EXPECT_LT(ChangedShare(turned, turned2, 0), 0.005) << "the view must stay where the drag left it";

  x.Drag(3, 400, 300, 400, 250, 5);  // right drag up: moves the scene away
  handled();
  const Shot moved = corner();
  EXPECT_GT(ChangedShare(turned2, moved, 6), 0.2);

  x.MovePointer(400, 300);
  x.Tap("Escape");
  EXPECT_EQ(r.demo->WaitExit(30s).value_or(-999), 0);
}

TEST_F(DemoE2E, AKeyHeldWithAutoRepeatStopsActingWithinAFewFramesOfItsRelease) {
  if (Build().wine()) GTEST_SKIP() << "Wine queues every auto-repeat as a message of its own; Windows merges them";
  Running r = Start(x, DemoDir(), NoKey());
  ASSERT_TRUE(r.window) << r.demo->Log();
  Settle(x, *r.window);
  AutoRepeatOn repeat(x);
  ASSERT_TRUE(x.AutoRepeating());

  // D held for 60 frames: the server repeats it 30 times a second all the while, faster
  // than this demo draws frames here.
  Watch watch(x, *r.window);
  x.Key("d", true);
  ASSERT_TRUE(watch.Frames(60));
  x.Key("d", false);
  const std::vector<int> held = watch.seen;
  SCOPED_TRACE("values shown while D was held: " + Text(held));
  EXPECT_GE(held.size(), 4u) << "D stepped the type while held";

  // The release is handled within a frame or two: at most the step that was due then.
  ASSERT_TRUE(watch.Frames(40));
  SCOPED_TRACE("values shown in 40 frames after the release: " + Text(watch.seen));
  EXPECT_LE(watch.seen.size() - held.size(), 1u);
  std::printf("steps of the type in 40 frames after the release: %zu\n", watch.seen.size() - held.size());

  x.Tap("Escape");
  EXPECT_EQ(r.demo->WaitExit(30s).value_or(-999), 0);
}

TEST_F(DemoE2E, AfterALongQuickDragEscapeEndsTheDemoWithinAFewFrames) {
  Running r = Start(x, DemoDir(), NoKey());
  ASSERT_TRUE(r.window) << r.demo->Log();
  Settle(x, *r.window);
  const int x0 = r.window->x + 200, y0 = r.window->y + 300;
  x.MovePointer(x0, y0);
  x.Button(1, true);
  for (int i = 1; i <= 300; ++i) {  // 300 pointer moves in about two seconds
    x.MovePointer(x0 + i, y0 + (i % 40));
    Sleep(5ms);
  }
  x.Button(1, false);
  x.Tap("Escape");

  Watch watch(x, *r.window);
  ASSERT_TRUE(watch.Until([&] { return !r.demo->Running(); })) << "the demo did not end";
  EXPECT_LE(watch.frames, 10) << "frames drawn after Escape";
  std::printf("frames drawn after Escape: %d\n", watch.frames);
  EXPECT_EQ(r.demo->WaitExit(0ms).value_or(-999), 0) << r.demo->Log();
}

TEST_F(DemoE2E, InterruptAndTerminateCloseTheWindowAndEndTheDemoWithCodeZero) {
  // Signals are how a terminal ends a program here; a Windows GUI program gets none.
  if (Build().wine()) GTEST_SKIP() << "SIGINT and SIGTERM are not a Windows program's input";
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig == SIGINT ? "SIGINT" : "SIGTERM");
    Running r = Start(x, DemoDir(), NoKey());
    ASSERT_TRUE(r.window) << r.demo->Log();
    x.MovePointer(r.window->x + r.window->width / 2, r.window->y + r.window->height / 2);
    Watch watch(x, *r.window);
    ASSERT_TRUE(watch.Frames(5)) << "the demo draws no frames";
    ASSERT_EQ(kill(r.demo->pid(), sig), 0);
    const std::optional<int> code = r.demo->WaitExit(30s);
    ASSERT_TRUE(code) << "the demo kept running after the signal";
    EXPECT_EQ(*code, 0) << r.demo->Log();
    EXPECT_TRUE(x.WaitNoWindow(kTitle, 2s));
  }
}

TEST_F(DemoE2E, MissingImageLeavesTheDemoRunningWithoutMessage) {
  const std::string dir = CopyDemoImages("missing");
  fs::remove(fs::path(dir) / "muro01.bmp");
  Running r = Start(x, dir, NoKey());
  ASSERT_TRUE(r.window) << r.demo->Log();
  Settle(x, *r.window);
  EXPECT_TRUE(r.demo->Running());
  // Every titled window is the demo's: no message box (Wine keeps untitled helper windows of its own).
  for (const WindowInfo& w : x.TopWindows()) {
    if (!w.name.empty()) {
      EXPECT_EQ(w.name, kTitle) << "unexpected window";
    }
  }
  if (TracesMessageBoxes()) {
    EXPECT_EQ(CountLines(r.demo->Log(), "["), 1) << r.demo->Log();
  }

  // The wall has no picture: a flat, untextured surface where the stone would be.
  const Shot s = x.Grab(r.window->x, ViewTop(*r.window), 800, 600);
  EXPECT_LT(Patch(s, WallPoint(), 12).lumaStd, 2.0);
  // The rest of the scene is there.
  EXPECT_GT(Patch(s, GratingPoint(), 20).blueShare, 0.2);

  x.Tap("Escape");
  EXPECT_EQ(r.demo->WaitExit(30s).value_or(-999), 0);
}

TEST_F(DemoE2E, CorruptTgaShowsItsOneMessageAndTheDemoRunsOn) {
  const std::string dir = CopyDemoImages("corrupt");
  const fs::path tga = fs::path(dir) / "rete00_1.tga";
  fs::resize_file(tga, 4000);  // header intact, pixel data cut short

  Running r;
  r.demo = std::make_unique<DemoProcess>(Command(), dir, x.display_name());
  std::optional<WindowInfo> question = x.WaitWindow("Video!", 30s);
  ASSERT_TRUE(question) << r.demo->Log();
  ASSERT_TRUE(Answer(x, *question, NoKey()));

  std::optional<WindowInfo> box = x.WaitWindow("ERROR");
  ASSERT_TRUE(box) << r.demo->Log();
  if (TracesMessageBoxes()) {
    EXPECT_EQ(CountLines(r.demo->Log(), "[ERROR] Could not read image data\n"), 1) << r.demo->Log();
  }
  ASSERT_TRUE(Answer(x, *box, "Return"));

  std::optional<WindowInfo> w = x.WaitWindow(kTitle);
  ASSERT_TRUE(w);
  x.Focus(w->id);
  Settle(x, *w);
  EXPECT_TRUE(r.demo->Running());
  EXPECT_FALSE(x.WaitWindow("ERROR", 0ms)) << "a second message";
  if (TracesMessageBoxes()) {
    EXPECT_EQ(CountLines(r.demo->Log(), "["), 2) << r.demo->Log();
  }
  // Frames go on: the waterfalls move.
  const Shot a = x.Grab(w->x, ViewTop(*w), 800, 600);
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const double share = ChangedShare(a, x.Grab(w->x, ViewTop(*w), 800, 600));
        seen = std::to_string(share) + " of the view changed";
        return share > 0.001;
      },
      30s, "frames that change the view (over 0.1 %)", ScreenAndLog(x, r.demo.get()), 100ms));

  x.Tap("Escape");
  EXPECT_EQ(r.demo->WaitExit(30s).value_or(-999), 0);
}

}  // namespace

// The demo talks to the shared Xvfb; this process draws its reference text on SDL's
// offscreen driver, so that no window of its own covers the demo's.
int main(int argc, char** argv) {
  XSession probe;  // reads the display name while the environment still names it
  if (probe.ok()) setenv("VELVIK_E2E_DISPLAY", probe.display_name().c_str(), 1);
  unsetenv("VELVIK_XVFB_DISPLAY_FILE");
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
