// The built demo on desktops of the tests' own, as users meet it: full screen above every
// panel under real window managers (xfwm4 with its compositor, openbox) and under weston's
// XWayland, the overlay line on every screen shape, signals while a message box waits, a
// display that goes away, no display at all, an X server without GLX, every OpenGL version
// from 1.1, and the screen saver.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"
// Xlib's macros come after everything that could trip over them.
#include <X11/Xatom.h>
#include <X11/extensions/scrnsaver.h>

using namespace velvik_e2e;
namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Esempio su come usare il generatore di particelle";

std::string Demo() { return (fs::path(DemoDir()) / "velvik-demo").string(); }

std::string ProbeBinary() {
  const char* p = std::getenv("VELVIK_FULLSCREEN_PROBE");
  return p ? p : "";
}

// Answers the start-up question with a key typed on the keyboard: the box has the focus.
// The pointer is moved off the box first, so nothing but the focus brings the key there.
bool AnswerQuestion(XSession& x, const char* key) {
  if (!x.WaitClient("Video!", 30s)) return false;
  x.MovePointer(x.screen_width() - 3, x.screen_height() / 2);
  for (int attempt = 0; attempt < 10; ++attempt) {
    Sleep(300ms);
    x.Tap(key);
    if (x.WaitNoWindow("Video!", 300ms) && !x.WaitClient("Video!", 300ms)) return true;
  }
  return false;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Pixels of the overlay's grey text (0.8 of full scale, unlit) in a shot: the rows and
// columns holding at least two of them bound it. False when there is no such text.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};
bool GreyText(const Shot& s, Box* box) {
  const auto grey = [&](int x, int y) {
    const std::uint8_t* p = s.at(x, y);
    return std::abs(p[0] - 204) <= 2 && std::abs(p[1] - 204) <= 2 && std::abs(p[2] - 204) <= 2;
  };
  std::vector<int> rows(s.height), cols(s.width);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (grey(x, y)) ++rows[y], ++cols[x];
  const auto first = [](const std::vector<int>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] >= 2) return static_cast<int>(i);
    return -1;
  };
  const auto last = [](const std::vector<int>& v) {
    for (std::size_t i = v.size(); i-- > 0;)
      if (v[i] >= 2) return static_cast<int>(i) + 1;
    return -1;
  };
  *box = {first(cols), first(rows), last(cols), last(rows)};
  return box->left >= 0 && box->top >= 0;
}

// An unused display number: no socket and no lock of an X server.
std::string UnusedDisplay() {
  for (int n = 150; n < 400; ++n) {
    char socket[64], lock[64], name[16];
    std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", n);
    std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
    struct stat st;
    if (stat(socket, &st) != 0 && stat(lock, &st) != 0) {
      std::snprintf(name, sizeof name, ":%d", n);
      return name;
    }
  }
  return ":399";
}

// True once a window manager runs on the display (_NET_SUPPORTING_WM_CHECK on the root).
bool HasManager(XSession& x) {
  Display* d = x.display();
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  const bool has = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0,
                                      1, False, XA_WINDOW, &type, &format, &n, &after, &data) == Success && n == 1;
  if (data) XFree(data);
  return has;
}

class DesktopE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DemoDir().empty()) GTEST_SKIP() << "VELVIK_DEMO_DIR names no demo";
  }
};

// ---- full screen above the panels ----

TEST_F(DesktopE2E, FullScreenCoversTheMonitorAndEveryPanelUnderWindowManagers) {
  struct Case {
    const char* windowManager;
    const char* panel;
    int width, height;
  };
  const Case cases[] = {
      {"xfwm4", "bottom", 1920, 1080},
      {"xfwm4", "top", 1920, 1080},
      {"xfwm4", "bottom", 1024, 768},
      {"openbox", "top", 1920, 1080},
      {"openbox", "bottom", 1024, 768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowManager << ", panel at the " << c.panel << ", " << c.width << "x"
                                      << c.height);
    PrivateDesktop desktop(DesktopOptions(c.width, c.height, c.windowManager, c.panel));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    const std::optional<WindowInfo> panel = x.WaitClient("tint2", 5s);
    ASSERT_TRUE(panel);

    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "y")) << "the question did not take the keyboard\n" << demo.Log();
    const std::optional<WindowInfo> w = x.WaitClient(kTitle);
    ASSERT_TRUE(w) << demo.Log();
    Sleep(1500ms);  // placed, raised and drawn

    EXPECT_TRUE(Contains(x.NetWmState(w->id), "_NET_WM_STATE_FULLSCREEN"));
    const WindowInfo place = x.Place(w->id);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, c.width);
    EXPECT_EQ(place.height, c.height);
    const std::vector<Window> stacking = x.Stacking();
    const auto at = [&](Window id) { return std::find(stacking.begin(), stacking.end(), id) - stacking.begin(); };
    EXPECT_GT(at(w->id), at(panel->id)) << "the panel is stacked above the window";
    // Where the panel lies the screen shows the scene, not the panel.
    const Shot strip = x.Grab(0, std::string(c.panel) == "top" ? 0 : c.height - PrivateDesktop::kPanelHeight, c.width,
                              PrivateDesktop::kPanelHeight);
    int red = 0;
    for (int i = 0; i < strip.width * strip.height; ++i)
      red += strip.rgb[i * 3] == 255 && strip.rgb[i * 3 + 1] == 0 && strip.rgb[i * 3 + 2] == 0;
    EXPECT_LT(red, strip.width) << "panel pixels show";
    // And the overlay line is on the screen at the top-left corner.
    Box text;
    EXPECT_TRUE(GreyText(x.Grab(0, 0, c.width / 3, c.height / 3), &text));

    x.MovePointer(c.width / 2, c.height / 2);
    x.Tap("Escape");
    EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
  }
}

TEST_F(DesktopE2E, AnsweringNoGivesAnOrdinaryWindowUnderTheWindowManager) {
  PrivateDesktop desktop(DesktopOptions(1024, 768, "xfwm4", "bottom"));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  DemoProcess demo({Demo()}, DemoDir(), desktop.display());
  ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
  const std::optional<WindowInfo> w = x.WaitClient(kTitle);
  ASSERT_TRUE(w) << demo.Log();
  Sleep(1s);
  EXPECT_FALSE(Contains(x.NetWmState(w->id), "_NET_WM_STATE_FULLSCREEN"));
  EXPECT_LT(x.Place(w->id).width, 1024);
  x.Tap("Escape");
  EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
}

TEST_F(DesktopE2E, FullScreenUnderWestonsXWayland) {
  if (std::system("command -v weston >/dev/null 2>&1 && command -v Xwayland >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "weston or Xwayland is not installed";
  ASSERT_FALSE(ProbeBinary().empty());
  char pattern[] = "/tmp/velvik-weston.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string runtime = pattern;
  chmod(runtime.c_str(), 0700);
  // weston (its own X window manager for XWayland) headless, with no keyboard: the probe
  // opens full screen without a question.
  const std::string log = runtime + "/weston.log";
  const std::string command = "cd " + runtime + " && XDG_RUNTIME_DIR=" + runtime +
                              " setsid weston --backend=headless-backend.so --xwayland --width=1280 --height=800"
                              " --socket=velvik-test >" + log + " 2>&1 & echo $!";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  int pid = 0;
  ASSERT_EQ(std::fscanf(p, "%d", &pid), 1);
  pclose(p);
  std::string display;
  for (int i = 0; i < 100 && display.empty(); ++i) {
    Sleep(100ms);
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
      if (const auto at = line.find("xserver listening on display "); at != std::string::npos)
        display = line.substr(at + 29);
  }
  if (display.empty()) {
    kill(-pid, SIGKILL);
    GTEST_SKIP() << "weston did not start XWayland here";
  }
  {
    // XWayland starts with its first client, and weston's window manager with it: the probe
    // starts once the manager is there, as on a desktop where X programs already run.
    XSession x(display);
    ASSERT_TRUE(x.ok());
    bool managed = false;
    for (int i = 0; i < 100 && !managed; ++i) {
      managed = HasManager(x);
      if (!managed) Sleep(100ms);
    }
    ASSERT_TRUE(managed) << "weston's window manager did not start";
    DemoProcess probe({ProbeBinary()}, runtime, display, {"XDG_RUNTIME_DIR=" + runtime});
    const std::optional<WindowInfo> w = x.WaitClient("fullscreen probe", 20s);
    ASSERT_TRUE(w) << probe.Log();
    Sleep(1s);
    EXPECT_TRUE(Contains(x.NetWmState(w->id), "_NET_WM_STATE_FULLSCREEN"));
    const WindowInfo place = x.Place(w->id);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, 1280);
    EXPECT_EQ(place.height, 800);
  }
  kill(-pid, SIGTERM);
  Sleep(500ms);
  kill(-pid, SIGKILL);
  fs::remove_all(runtime);
}

// ---- the overlay on every screen shape ----

TEST_F(DesktopE2E, TheOverlayLineKeepsItsPlaceAtTheTopLeftOnEveryScreenShape) {
  // At 800 x 600 (the window, answered No, with no window manager: its client area is the
  // whole window at the screen's origin) the line is where it has always been.
  Box reference;
  {
    PrivateDesktop desktop(DesktopOptions(1024, 768));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
    ASSERT_TRUE(x.WaitClient(kTitle));
    Sleep(1500ms);
    ASSERT_TRUE(GreyText(x.Grab(0, 0, 400, 200), &reference));
    // 20 pixels from the left and the baseline 60 from the top: the ink starts just right
    // of the one and ends just above the other.
    EXPECT_NEAR(reference.left, 20, 4);
    EXPECT_NEAR(reference.bottom, 60, 4);
    x.Tap("Escape");
    EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0);
  }
  // Full screen on other shapes: the same place and size, in proportion to the width (the
  // overlay's frame is 4 units wide whatever the screen).
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1920, 1080}, Case{1280, 800}, Case{2560, 1080}, Case{1280, 1024}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    PrivateDesktop desktop(DesktopOptions(c.width, c.height));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "y")) << demo.Log();
    ASSERT_TRUE(x.WaitClient(kTitle));
    Sleep(1500ms);
    Box text;
    ASSERT_TRUE(GreyText(x.Grab(0, 0, c.width / 2, c.height / 3), &text)) << "no overlay line on the screen";
    const double k = c.width / 800.0;
    const double slack = 3 + 0.02 * c.width / 8;
    EXPECT_NEAR(text.left, reference.left * k, slack);
    EXPECT_NEAR(text.top, reference.top * k, slack);
    EXPECT_NEAR(text.right, reference.right * k, slack);
    EXPECT_NEAR(text.bottom, reference.bottom * k, slack);
    x.MovePointer(c.width / 2, c.height / 2);
    x.Tap("Escape");
    EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0);
  }
}

// ---- signals, a lost display, no display, no GLX ----

TEST_F(DesktopE2E, SignalsWhileAMessageBoxWaitsEndTheProgramAtOnceAndTakeTheBoxAlong) {
  PrivateDesktop desktop(DesktopOptions(1024, 768));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig == SIGINT ? "SIGINT at the question" : "SIGTERM at the question");
    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(x.WaitClient("Video!", 30s)) << demo.Log();
    ASSERT_EQ(kill(demo.pid(), sig), 0);
    EXPECT_EQ(demo.WaitExit(1s).value_or(-999), -sig) << "not ended by the signal within a second";
    EXPECT_TRUE(x.WaitNoWindow("Video!", 1s));
  }
  // An error box while the program runs: a TGA image cut short.
  const std::string dir = CopyDemoImages("desktop-corrupt");
  fs::resize_file(fs::path(dir) / "rete00_1.tga", 4000);
  DemoProcess demo({Demo()}, dir, desktop.display());
  ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
  ASSERT_TRUE(x.WaitClient("ERROR", 20s)) << demo.Log();
  ASSERT_EQ(kill(demo.pid(), SIGTERM), 0);
  EXPECT_EQ(demo.WaitExit(1s).value_or(-999), -SIGTERM);
  EXPECT_TRUE(x.WaitNoWindow("ERROR", 1s));
  EXPECT_TRUE(x.WaitNoWindow(kTitle, 1s));
}

TEST_F(DesktopE2E, ALostDisplayEndsTheProgramWithAMessage) {
  for (const bool atTheQuestion : {true, false}) {
    SCOPED_TRACE(atTheQuestion ? "at the question" : "in the frame loop");
    PrivateDesktop desktop(DesktopOptions(1024, 768));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    {
      XSession x(desktop.display());
      if (atTheQuestion) {
        ASSERT_TRUE(x.WaitClient("Video!", 30s)) << demo.Log();
      } else {
        ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
        ASSERT_TRUE(x.WaitClient(kTitle));
        Sleep(500ms);
      }
    }
    desktop.KillServer();
    const std::optional<int> code = demo.WaitExit(3s);
    ASSERT_TRUE(code) << "the program kept running without its display";
    EXPECT_EQ(*code, 1);
    EXPECT_NE(demo.Log().find("velvik-demo: lost the connection to the display :"), std::string::npos) << demo.Log();
  }
}

TEST_F(DesktopE2E, WithNoDisplayTheProgramSaysSoAndEndsAtOnce) {
  struct Case {
    std::vector<std::string> env;
    const char* says;
  };
  const Case cases[] = {
      {{"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}, "velvik-demo: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {{"DISPLAY=" + UnusedDisplay(), "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}, "velvik-demo: cannot open the display :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const auto start = std::chrono::steady_clock::now();
    DemoProcess demo({Demo()}, DemoDir(), "", c.env);
    const std::optional<int> code = demo.WaitExit(5s);
    ASSERT_TRUE(code) << "still running";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_NE(*code, 0);
    EXPECT_NE(demo.Log().find(c.says), std::string::npos) << demo.Log();
  }
}

TEST_F(DesktopE2E, OnAServerWithoutGlxTheFrameworksMessageComesWithThePlatformsReason) {
  PrivateDesktop desktop(DesktopOptions(1024, 768, "", "", {"-extension", "GLX"}));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "box answered" : "SIGTERM at the box");
    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
    ASSERT_TRUE(x.WaitClient("Error", 20s)) << demo.Log();
    const std::string log = demo.Log();
    EXPECT_NE(log.find("velvik-demo: no OpenGL rendering context: "), std::string::npos) << log;
    EXPECT_NE(log.find("[Error] la rispettiva applicazione non \xC3\xA8 stata inizilizata!"), std::string::npos) << log;
    if (answered) {
      x.Tap("Return");
      EXPECT_EQ(demo.WaitExit(5s).value_or(-999), 1) << demo.Log();
    } else {
      ASSERT_EQ(kill(demo.pid(), SIGTERM), 0);
      EXPECT_EQ(demo.WaitExit(1s).value_or(-999), -SIGTERM);
    }
    EXPECT_TRUE(x.WaitNoWindow("Error", 1s));
  }
}

// ---- every OpenGL version ----

TEST_F(DesktopE2E, EveryOpenGLVersionFromOnePointOneStartsTheDemo) {
  PrivateDesktop desktop(DesktopOptions(1024, 768));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  for (const char* version : {"1.1", "1.2", "1.4", "2.0", "2.1", ""}) {
    SCOPED_TRACE(*version ? version : "the driver's own");
    const std::string setting = *version ? std::string("MESA_GL_VERSION_OVERRIDE=") + version : "-MESA_GL_VERSION_OVERRIDE";
    DemoProcess demo({Demo()}, DemoDir(), desktop.display(), {setting});
    ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
    ASSERT_TRUE(x.WaitClient(kTitle)) << demo.Log();
    Sleep(1500ms);
    // Frames go on: the waterfalls move.
    const Shot a = x.Grab(0, 0, 800, 600);
    Sleep(400ms);
    const Shot b = x.Grab(0, 0, 800, 600);
    int changed = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) changed += a.rgb[i] != b.rgb[i];
    EXPECT_GT(changed, 1000) << "no frames";
    EXPECT_EQ(demo.Log().find("[Error]"), std::string::npos) << demo.Log();
    x.MovePointer(400, 300);
    x.Tap("Escape");
    EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
  }
}

// ---- the screen saver ----

TEST_F(DesktopE2E, TheScreenSaverStartsWhileTheDemoRuns) {
  PrivateDesktop desktop(DesktopOptions(1024, 768));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  Display* d = x.display();
  int event = 0, error = 0;
  ASSERT_TRUE(XScreenSaverQueryExtension(d, &event, &error));
  DemoProcess demo({Demo()}, DemoDir(), desktop.display());
  ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
  ASSERT_TRUE(x.WaitClient(kTitle));
  // Two idle seconds start it; no input from here on.
  XSetScreenSaver(d, 2, 0, DontPreferBlanking, AllowExposures);
  XSync(d, False);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  bool on = false;
  for (int i = 0; i < 60 && !on; ++i) {
    Sleep(100ms);
    XScreenSaverQueryInfo(d, DefaultRootWindow(d), info);
    on = info->state == ScreenSaverOn;
  }
  XFree(info);
  EXPECT_TRUE(on) << "the screen saver did not start";
  EXPECT_TRUE(demo.Running());
  x.MovePointer(500, 400);  // wakes the screen
  XSetScreenSaver(d, 0, 0, DefaultBlanking, DefaultExposures);
  x.Tap("Escape");
  EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
}

}  // namespace
