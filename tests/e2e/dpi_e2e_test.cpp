// The demo, which is not DPI-aware, on a 2560 x 1600 desktop at 200% (Xft.dpi 192) and
// 150%, with no window manager, beside the same desktop at 96 dpi: shown as Windows shows
// such a program, its picture drawn at its own size and stretched. Answered No, its
// 800 x 600 client area covers 1600 x 1200 pixels, the scene across all of it and the
// overlay line at its top-left corner at twice the size, every pixel of the picture a block
// of 2 x 2; a left drag across the same part of the window turns the view exactly as far
// as at 96 dpi. Answered Yes, its full screen of 1280 x 800 covers the whole monitor. At
// 150% the window and the line are one and a half times the size. The buttons example's
// status bar and shaped buttons are stretched with its picture, and the pointer finds the
// buttons where they are seen. Where OpenGL cannot draw off the screen, the demo is shown
// unscaled and says so.
#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/e2e/demo_desktop.h"
#include "tests/e2e/x_session.h"

using namespace velvik_e2e;
namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Esempio su come usare il generatore di particelle";
constexpr int kWidth = 2560, kHeight = 1600;

std::string Demo() { return (fs::path(DemoDir()) / "velvik-demo").string(); }

// Every `k`-th pixel of every `k`-th row: the program's picture from one shown stretched by
// a whole factor.
Shot EveryOther(const Shot& s, int k) {
  Shot out{s.x, s.y, s.width / k, s.height / k, {}};
  out.rgb.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.rgb.insert(out.rgb.end(), s.at(x * k, y * k), s.at(x * k, y * k) + 3);
  return out;
}

// Bytes of two shots of the same size that differ by more than `tolerance`, and the most
// any byte differs.
struct Difference {
  int bytes = 0, most = 0;
};
Difference Compare(const Shot& a, const Shot& b, int tolerance) {
  Difference d;
  for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) {
    const int by = std::abs(a.rgb[i] - b.rgb[i]);
    d.most = std::max(d.most, by);
    d.bytes += by > tolerance;
  }
  return d;
}

// Blocks of 2 x 2 pixels (from the shot's corner) whose four pixels are not all alike.
int MixedBlocks(const Shot& s) {
  int mixed = 0;
  for (int y = 0; y + 1 < s.height; y += 2)
    for (int x = 0; x + 1 < s.width; x += 2)
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        if (!std::equal(s.at(x, y), s.at(x, y) + 3, s.at(x + dx, y + dy))) {
          ++mixed;
          break;
        }
  return mixed;
}

// Distinct colours in a shot, to tell a drawn scene from an empty area (at most `most`).
int Colours(const Shot& s, int most = 64) {
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < s.width * s.height && static_cast<int>(seen.size()) < most; i += 7) {
    const std::uint8_t* p = &s.rgb[static_cast<std::size_t>(i) * 3];
    const std::uint32_t c = p[0] << 16 | p[1] << 8 | p[2];
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return static_cast<int>(seen.size());
}

// The part of the window that shows only the static wall (the program's 200 x 120 at 500,
// 20), stretched by `k`.
Shot Corner(XSession& x, int k) { return x.Grab(500 * k, 20 * k, 200 * k, 120 * k); }

// The corner once the scene is drawn there and has stayed the same for a second and a half
// (the view no longer turns: the demo takes one message a frame, and frames come slowly on
// a busy machine).
std::optional<Shot> StillCorner(XSession& x, int k) {
  std::optional<Shot> still;
  Shot last = Corner(x, k);
  int same = 0;
  WaitFor([&] {
    Shot now = Corner(x, k);
    same = Changed(now, last) == 0 && Colours(now) > 8 ? same + 1 : 0;
    last = std::move(now);
    if (same >= 5) still = last;
    return same >= 5;
  }, 60s, "the static corner of the scene", {}, 300ms);
  return still;
}

// Waits for the corner, stretched by 2, to be `reference` (within one step of each colour,
// as drawn into a framebuffer object and into the window).
::testing::AssertionResult CornerBecomes(XSession& x, DemoProcess& demo, const Shot& reference, const char* what) {
  return WaitFor(
      [&](std::string& seen) {
        const Difference d = Compare(EveryOther(Corner(x, 2), 2), reference, 1);
        seen = std::to_string(d.bytes) + " bytes differ, by up to " + std::to_string(d.most);
        return d.bytes == 0;
      },
      60s, what, ScreenAndLog(x, &demo), 200ms);
}

// The demo answered `answer` on `x`'s desktop; its window once it is mapped.
struct Running {
  std::unique_ptr<DemoProcess> demo;
  std::optional<WindowInfo> window;
};
Running Start(XSession& x, const char* answer, const std::vector<std::string>& env = {}) {
  Running r;
  r.demo = std::make_unique<DemoProcess>(std::vector<std::string>{Demo()}, DemoDir(), x.display_name(), env);
  if (!AnswerQuestion(x, answer)) return r;
  r.window = x.WaitClient(kTitle);
  return r;
}

int End(XSession& x, Running& r) {
  if (r.window) x.MovePointer(r.window->x + 10, r.window->y + 10);  // the keys go where the pointer is
  return EndWithEscape(x, *r.demo);
}

// Waits for the overlay line within the shot of (0, 0, width, height); false (and the box
// untouched) when it does not come.
bool Overlay(XSession& x, DemoProcess& demo, int width, int height, Box* box) {
  return WaitFor([&] { return GreyText(x.Grab(0, 0, width, height), box); }, 60s, "the overlay line",
                 ScreenAndLog(x, &demo), 200ms);
}

::testing::AssertionResult Near(const Box& seen, const Box& reference, double k, double slack) {
  const auto off = [&](int a, int b) { return std::abs(a - b * k) > slack; };
  if (off(seen.left, reference.left) || off(seen.top, reference.top) || off(seen.right, reference.right) ||
      off(seen.bottom, reference.bottom))
    return ::testing::AssertionFailure() << "the line at " << seen << ", the reference at " << reference << " times "
                                         << k;
  return ::testing::AssertionSuccess();
}

TEST(DpiE2E, TheDemoIsShownStretchedAsWindowsShowsAProgramThatIsNotDpiAware) {
  ASSERT_FALSE(DemoDir().empty()) << "VELVIK_DEMO_DIR names no demo";
  PrivateDesktop desktop(DesktopOptions(kWidth, kHeight));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());

  // At 96 dpi: the line, and the static corner before and after a left drag of 30 pixels.
  Box line96;
  std::optional<Shot> idle96, turned96;
  {
    SCOPED_TRACE("96 dpi, answered No");
    x.SetXftDpi(0);
    Running r = Start(x, "n");
    ASSERT_TRUE(r.window) << r.demo->Log();
    EXPECT_EQ(r.window->width, 800);
    EXPECT_EQ(r.window->height, 600);
    ASSERT_TRUE(Overlay(x, *r.demo, 400, 200, &line96));
    idle96 = StillCorner(x, 1);
    ASSERT_TRUE(idle96);
    x.Drag(1, 400, 300, 430, 300, 6);
    ASSERT_TRUE(WaitFor([&] { return Changed(Corner(x, 1), *idle96) > 1000; }, 30s, "the view turned",
                        ScreenAndLog(x, r.demo.get())));
    turned96 = StillCorner(x, 1);
    ASSERT_TRUE(turned96);
    EXPECT_EQ(End(x, r), 0) << r.demo->Log();
  }

  {
    SCOPED_TRACE("192 dpi, answered No");
    x.SetXftDpi(192);
    Running r = Start(x, "n");
    ASSERT_TRUE(r.window) << r.demo->Log();
    EXPECT_EQ(r.window->x, 0);
    EXPECT_EQ(r.window->y, 0);
    EXPECT_EQ(r.window->width, 1600);
    EXPECT_EQ(r.window->height, 1200);
    Box line;
    ASSERT_TRUE(Overlay(x, *r.demo, 800, 400, &line));
    EXPECT_TRUE(Near(line, line96, 2, 2));
    // The program's picture, each of its pixels a block of 2 x 2, the scene in every quarter
    // of the window; the static corner exactly as at 96 dpi.
    const Shot whole = x.Grab(0, 0, 1600, 1200);
    EXPECT_EQ(MixedBlocks(whole), 0);
    for (const auto& [qx, qy] : {std::pair{0, 0}, std::pair{800, 0}, std::pair{0, 600}, std::pair{800, 600}})
      EXPECT_GT(Colours(x.Grab(qx, qy, 800, 600)), 32) << "the quarter at " << qx << "," << qy;
    EXPECT_TRUE(CornerBecomes(x, *r.demo, *idle96, "the static corner drawn as at 96 dpi"));
    // The same drag across the window, in its pixels: the view turns as far.
    x.Drag(1, 800, 600, 860, 600, 6);
    EXPECT_TRUE(CornerBecomes(x, *r.demo, *turned96, "the view turned as far as at 96 dpi"));
    EXPECT_EQ(End(x, r), 0) << r.demo->Log();
  }

  {
    SCOPED_TRACE("192 dpi, answered Yes");
    Running r = Start(x, "y");
    ASSERT_TRUE(r.window) << r.demo->Log();
    // The program's screen is 1280 x 800: full screen covers the monitor with that picture.
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          const WindowInfo at = x.Place(r.window->id);
          seen = std::to_string(at.width) + "x" + std::to_string(at.height) + " at " + std::to_string(at.x) + "," +
                 std::to_string(at.y);
          return at.x == 0 && at.y == 0 && at.width == kWidth && at.height == kHeight;
        },
        60s, "the window over the whole monitor", ScreenAndLog(x, r.demo.get()), 200ms));
    Box line;
    ASSERT_TRUE(Overlay(x, *r.demo, kWidth / 2, kHeight / 3, &line));
    EXPECT_TRUE(Near(line, line96, 2 * 1280 / 800.0, 3 + 0.02 * kWidth / 8));
    EXPECT_EQ(MixedBlocks(x.Grab(0, 0, kWidth, kHeight)), 0);
    EXPECT_EQ(End(x, r), 0) << r.demo->Log();
  }

  {
    SCOPED_TRACE("144 dpi, answered No");
    x.SetXftDpi(144);
    Running r = Start(x, "n");
    ASSERT_TRUE(r.window) << r.demo->Log();
    EXPECT_EQ(r.window->width, 1200);
    EXPECT_EQ(r.window->height, 900);
    Box line;
    ASSERT_TRUE(Overlay(x, *r.demo, 600, 300, &line));
    EXPECT_TRUE(Near(line, line96, 1.5, 3));
    for (const auto& [qx, qy] : {std::pair{0, 0}, std::pair{600, 0}, std::pair{0, 450}, std::pair{600, 450}})
      EXPECT_GT(Colours(x.Grab(qx, qy, 600, 450)), 32) << "the quarter at " << qx << "," << qy;
    EXPECT_EQ(End(x, r), 0) << r.demo->Log();
  }

  {
    // The status bar and the shaped image buttons are the program's picture too: stretched
    // with it, the pointer on the diamond's stretched shape hovers over it, and the disc's
    // corner, outside its shape, shows the scene behind.
    SCOPED_TRACE("192 dpi, the buttons example");
    x.SetXftDpi(192);
    const char* examples = std::getenv("VELVIK_EXAMPLES_DIR");
    ASSERT_TRUE(examples) << "VELVIK_EXAMPLES_DIR is not set";
    DemoProcess run({(fs::path(examples) / "velvik-buttons").string()}, examples, x.display_name());
    const std::optional<WindowInfo> w = x.WaitClient("Velvik: bottoni sagomati");
    ASSERT_TRUE(w) << run.Log();
    EXPECT_EQ(w->width, 1280);
    EXPECT_EQ(w->height, 960);
    // Program pixels (x, y) of the client area, on the screen.
    const auto pixel = [&](int px, int py) {
      const Shot s = x.Grab(w->x + 2 * px, w->y + 2 * py, 1, 1);
      return std::array<int, 3>{s.rgb[0], s.rgb[1], s.rgb[2]};
    };
    const auto near = [](std::array<int, 3> p, std::array<int, 3> want) {
      return std::abs(p[0] - want[0]) <= 12 && std::abs(p[1] - want[1]) <= 12 && std::abs(p[2] - want[2]) <= 12;
    };
    x.MovePointer(w->x + 2 * (104 + 32), w->y + 2 * (24 + 32));  // the diamond's middle
    EXPECT_TRUE(WaitFor(
        [&] {
          return near(pixel(104 + 32, 24 + 32), {84, 112, 255}) && near(pixel(24 + 32, 24 + 32), {40, 150, 60}) &&
                 near(pixel(24 + 2, 24 + 2), {13, 13, 31}) && near(pixel(10, 480 - 8), {240, 240, 240}) &&
                 !near(pixel(10, 480 - 22 - 4), {240, 240, 240});
        },
        60s, "the diamond hovered, the disc in its shape, the status bar 22 of the program's pixels high",
        ScreenAndLog(x, &run), 200ms));
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    EXPECT_EQ(run.WaitExit(30s).value_or(-999), 0) << run.Log();
  }

  {
    // An OpenGL 1.1 driver, with no framebuffer objects: the demo is shown unscaled, as an
    // aware program is, and says so once.
    SCOPED_TRACE("192 dpi, no framebuffer objects, answered No");
    x.SetXftDpi(192);
    Running r = Start(x, "n", {"MESA_GL_VERSION_OVERRIDE=1.1",
                               "MESA_EXTENSION_OVERRIDE=-GL_EXT_framebuffer_object -GL_ARB_framebuffer_object"});
    ASSERT_TRUE(r.window) << r.demo->Log();
    EXPECT_EQ(r.window->width, 800);
    EXPECT_EQ(r.window->height, 600);
    Box line;
    ASSERT_TRUE(Overlay(x, *r.demo, 400, 200, &line));
    EXPECT_TRUE(Near(line, line96, 1, 2));
    EXPECT_EQ(End(x, r), 0) << r.demo->Log();
    const std::string log = r.demo->Log();
    const std::string said = "velvik-demo: OpenGL cannot draw off the screen here (no framebuffer objects): the "
                             "program is shown unscaled at the desktop's 192 dots per inch, as a DPI-aware one\n";
    const std::size_t at = log.find(said);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(said, at + 1), std::string::npos) << "said more than once:\n" << log;
  }
}

}  // namespace
