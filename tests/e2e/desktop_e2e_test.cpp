// The built demo on desktops of the tests' own, as users meet it: full screen above every
// panel under real window managers (xfwm4 with its compositor, openbox) and under weston's
// XWayland, the keyboard after Yes under GNOME's and KDE's (mutter, kwin) and full screen kept
// across minimizing, native Wayland under weston (the demo and the examples, and a lost
// compositor), sway and cage, the overlay line on every screen shape and beside a second
// monitor on either side, signals while a message box waits, a
// display that goes away, no display at all, an X server without GLX, the GL driver only
// with the window and no session bus left behind, every OpenGL version from 1.1, and the
// screen saver.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_version.h>

#include "tests/e2e/demo_desktop.h"
#include "tests/e2e/x_session.h"
// Xlib's macros come after everything that could trip over them.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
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

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Describe(XSession& x, Window w) {
  const WindowInfo p = x.Place(w);
  std::string state;
  for (const std::string& s : x.NetWmState(w)) state += (state.empty() ? "" : " ") + s;
  return "at " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
         std::to_string(p.height) + ", _NET_WM_STATE {" + state + "}";
}

// True when the window covers the screen and the window manager says it is full screen.
bool FullScreen(XSession& x, Window w, int width, int height, std::string& seen) {
  seen = Describe(x, w);
  const WindowInfo p = x.Place(w);
  return Contains(x.NetWmState(w), "_NET_WM_STATE_FULLSCREEN") && p.x == 0 && p.y == 0 && p.width == width &&
         p.height == height;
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

// weston started by a test, in a runtime folder and a process group of its own; the folder
// holds its log (weston.log) and a weston.ini the test may write first. Both it and the
// folder go when the test leaves their scope, also through a failed assertion.
class Weston {
 public:
  Weston() {
    char pattern[] = "/tmp/velvik-weston.XXXXXX";
    if (mkdtemp(pattern)) runtime_ = pattern;
    chmod(runtime_.c_str(), 0700);
  }
  ~Weston() {
    Stop();
    if (!runtime_.empty()) fs::remove_all(runtime_);
  }
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  const std::string& runtime() const { return runtime_; }
  std::string log() const { return runtime_ + "/weston.log"; }
  std::string Log() const {
    std::ifstream in(log());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Starts weston with `args`, `env` ("NAME=value ...") added to its environment; false
  // when it could not be started at all.
  bool Start(const std::string& env, const std::string& args) {
    if (runtime_.empty()) return false;
    const std::string command = "cd " + runtime_ + " && " + env + " XDG_RUNTIME_DIR=" + runtime_ + " setsid weston " +
                                args + " >" + log() + " 2>&1 & echo $!";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    const bool read = std::fscanf(p, "%d", &pid_) == 1;
    pclose(p);
    return read && pid_ > 0;
  }
  // Ends weston and everything it started; its folder stays, for another start.
  void Stop() {
    if (pid_ > 0) {
      kill(-pid_, SIGTERM);
      WaitUntil([&] { return kill(-pid_, 0) != 0; }, 5s);
      kill(-pid_, SIGKILL);
    }
    pid_ = 0;
  }
  // Ends weston at once, as when it crashes; true once it has ended.
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(-pid_, SIGKILL);
    const bool ended = WaitUntil([&] { return kill(-pid_, 0) != 0; }, 10s);
    pid_ = 0;
    return ended;
  }

 private:
  std::string runtime_;
  int pid_ = 0;
};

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
      {"metacity", "top", 1024, 768},
      // i3 keeps no room for a panel of another program's (it has its own bar).
      {"i3", "", 1024, 768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowManager << ", panel at the " << (*c.panel ? c.panel : "none") << ", "
                                      << c.width << "x" << c.height);
    PrivateDesktop desktop(DesktopOptions(c.width, c.height, c.windowManager, c.panel));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    std::optional<WindowInfo> panel;
    if (*c.panel) {
      panel = x.WaitClient("tint2", 5s);
      ASSERT_TRUE(panel);
    }

    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "y")) << "the question did not take the keyboard\n" << demo.Log();
    const std::optional<WindowInfo> w = x.WaitClient(kTitle);
    ASSERT_TRUE(w) << demo.Log();

    // Placed, raised and drawn: full screen, the overlay line at the top-left corner, stacked
    // above the panel, and the scene (not the panel) where the panel lies.
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          if (!FullScreen(x, w->id, c.width, c.height, seen)) return false;
          Box text;
          if (!GreyText(x.Grab(0, 0, c.width / 3, c.height / 3), &text)) {
            seen += "; no overlay line at the top-left corner";
            return false;
          }
          if (!panel) return true;
          const std::vector<Window> stacking = x.Stacking();
          const auto at = [&](Window id) { return std::find(stacking.begin(), stacking.end(), id) - stacking.begin(); };
          if (at(w->id) <= at(panel->id)) {
            seen += "; the panel is stacked above the window";
            return false;
          }
          const Shot strip = x.Grab(0, std::string(c.panel) == "top" ? 0 : c.height - PrivateDesktop::kPanelHeight,
                                    c.width, PrivateDesktop::kPanelHeight);
          int red = 0;
          for (int i = 0; i < strip.width * strip.height; ++i)
            red += strip.rgb[i * 3] == 255 && strip.rgb[i * 3 + 1] == 0 && strip.rgb[i * 3 + 2] == 0;
          if (red >= strip.width) {
            seen += "; " + std::to_string(red) + " panel pixels show";
            return false;
          }
          return true;
        },
        60s, "the window full screen above the panel, drawn", ScreenAndLog(x, &demo), 200ms));

    x.MovePointer(c.width / 2, c.height / 2);
    EXPECT_EQ(EndWithEscape(x, demo), 0) << demo.Log();
  }
}

TEST_F(DesktopE2E, AnErrorBoxOverTheFullScreenWindowLeavesItFullScreen) {
  // The box is a dialog of the full-screen window's: it takes the keyboard, and the window
  // stays full screen while it waits and after it is answered (i3 took a window out of full
  // screen for good when the box asked to be activated over it).
  const std::string dir = CopyDemoImages("fullscreen-error");
  fs::resize_file(fs::path(dir) / "rete00_1.tga", 4000);
  for (const char* wm : {"xfwm4", "openbox", "metacity", "i3"}) {
    SCOPED_TRACE(wm);
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess demo({Demo()}, dir, desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "y")) << demo.Log();
    const std::optional<WindowInfo> w = x.WaitClient(kTitle);
    ASSERT_TRUE(w) << demo.Log();
    const std::optional<WindowInfo> box = x.WaitClient("ERROR", 30s);
    ASSERT_TRUE(box) << demo.Log();
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          if (!FullScreen(x, w->id, 1024, 768, seen)) return false;
          if (!x.HasFocus(box->id)) {
            seen += "; the box has not the keyboard";
            return false;
          }
          // Nothing drawn in the window yet: around the box it shows its class background,
          // the button face.
          const Shot corner = x.Grab(0, 0, 64, 64);
          if (std::any_of(corner.rgb.begin(), corner.rgb.end(), [](std::uint8_t v) { return v != 240; })) {
            seen += "; the window's corner is not its class background";
            return false;
          }
          return true;
        },
        30s, "the box with the keyboard over the full-screen window, painted with its class background",
        ScreenAndLog(x, &demo), 200ms));
    x.Tap("Return");
    ASSERT_TRUE(x.WaitNoWindow("ERROR", 20s)) << demo.Log();
    EXPECT_TRUE(WaitFor([&](std::string& seen) { return FullScreen(x, w->id, 1024, 768, seen); }, 30s,
                        "the window full screen after the box", ScreenAndLog(x, &demo), 200ms));
    EXPECT_EQ(EndWithEscape(x, demo), 0) << demo.Log();
  }
}

// ---- GNOME's and KDE's window managers ----

// A window property of `w` read as 32-bit values (empty when it is not there).
std::vector<long> Longs(XSession& x, Window w, const char* property, Atom type) {
  Display* d = x.display();
  Atom actual;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 64, False, type, &actual, &format, &n, &after,
                         &data) == Success && data && format == 32) {
    const auto* v = reinterpret_cast<const long*>(data);
    values.assign(v, v + n);
  }
  if (data) XFree(data);
  return values;
}

Window ActiveWindow(XSession& x) {
  const std::vector<long> v = Longs(x, DefaultRootWindow(x.display()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return v.empty() ? 0 : static_cast<Window>(v[0]);
}

// The X server's time now, as a property change stamps it on a window of the test's own.
Time ServerTime(XSession& x, Window mine) {
  Display* d = x.display();
  XSelectInput(d, mine, PropertyChangeMask);
  XChangeProperty(d, mine, XInternAtom(d, "VELVIK_TIME", False), XA_STRING, 8, PropModeAppend, nullptr, 0);
  XSync(d, False);
  XEvent e;
  XWindowEvent(d, mine, PropertyChangeMask, &e);
  return e.xproperty.time;
}

// The demo started from another program's window, as from the terminal a user typed the
// command in: that window is clicked (the window manager gives it the keyboard and notes the
// user's time), then the demo starts with a launcher's startup id stamped with the time of
// the user's action. The question takes the keyboard, is answered Yes, and the full-screen
// window takes the keyboard (mutter kept it on the other window and marked the demo as
// wanting attention); the launcher is told the start-up is complete. Returns the window.
std::optional<WindowInfo> StartFromAnotherWindowAndAnswerYes(PrivateDesktop& desktop, XSession& x,
                                                             std::optional<DemoProcess>& demo) {
  Display* d = x.display();
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 100, 400, 300, 0, 0, 0xFFFFFF);
  XStoreName(d, other, "other program");
  XMapWindow(d, other);
  XSync(d, False);
  EXPECT_TRUE(WaitFor([&] { return !Longs(x, other, "WM_STATE", XInternAtom(d, "WM_STATE", False)).empty(); }, 30s,
                      "the other program's window managed"));
  EXPECT_TRUE(WaitFor(
      [&] {
        const WindowInfo at = x.Place(other);
        x.MovePointer(at.x + at.width / 2, at.y + at.height / 2);
        x.Button(1, true);
        x.Button(1, false);
        return WaitUntil([&] { return x.HasFocus(other); }, 2s);
      },
      30s, "the other program's window clicked and given the keyboard", ScreenAndLog(x)));

  // Startup messages reach the root window's PropertyChange listeners.
  XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
  const std::string id = "velvik-e2e-" + std::to_string(getpid()) + "_TIME" + std::to_string(ServerTime(x, other));
  demo.emplace(std::vector<std::string>{Demo()}, DemoDir(), desktop.display(),
               std::vector<std::string>{"DESKTOP_STARTUP_ID=" + id});
  const std::optional<WindowInfo> box = x.WaitClient("Video!", 30s);
  if (!box) {
    ADD_FAILURE() << "no question\n" << demo->Log();
    return std::nullopt;
  }
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  {
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    std::string startupId;
    if (XGetWindowProperty(d, box->id, XInternAtom(d, "_NET_STARTUP_ID", False), 0, 256, False, utf8, &type, &format,
                           &n, &after, &data) == Success && data)
      startupId.assign(reinterpret_cast<const char*>(data), n);
    if (data) XFree(data);
    EXPECT_EQ(startupId, id) << "the box's _NET_STARTUP_ID";
  }
  if (!AnswerQuestion(x, "y")) {
    ADD_FAILURE() << "the question did not take the keyboard\n" << demo->Log();
    return std::nullopt;
  }
  const std::optional<WindowInfo> w = x.WaitClient(kTitle);
  if (!w) {
    ADD_FAILURE() << demo->Log();
    return std::nullopt;
  }
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        seen = Describe(x, w->id);
        if (!FullScreen(x, w->id, x.screen_width(), x.screen_height(), seen)) return false;
        seen += x.HasFocus(w->id) ? "; has the keyboard" : "; has not the keyboard";
        seen += ActiveWindow(x) == w->id ? ", active" : ", not active";
        return x.HasFocus(w->id) && ActiveWindow(x) == w->id &&
               !Contains(x.NetWmState(w->id), "_NET_WM_STATE_DEMANDS_ATTENTION");
      },
      60s, "the window full screen, active and with the keyboard", ScreenAndLog(x, &*demo), 200ms));
  // The launcher's "remove" message, in pieces of 20 bytes from the first
  // (_NET_STARTUP_INFO_BEGIN) on.
  std::string startup;
  const Atom begin = XInternAtom(d, "_NET_STARTUP_INFO_BEGIN", False), more = XInternAtom(d, "_NET_STARTUP_INFO", False);
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != ClientMessage || e.xclient.format != 8) continue;
    if (e.xclient.message_type == begin) startup.clear();
    if (e.xclient.message_type == begin || e.xclient.message_type == more)
      startup.append(e.xclient.data.b, 20);
  }
  EXPECT_EQ(std::string(startup.c_str()), "remove: ID=\"" + id + "\"") << "the startup message";
  XDestroyWindow(d, other);
  XSync(d, False);
  return w;
}

TEST_F(DesktopE2E, UnderMutterTheFullScreenWindowTakesTheKeyboardAfterYes) {
  // GNOME's window manager (the rules of GNOME on Wayland for X programs too), with a panel.
  if (std::system("command -v mutter >/dev/null 2>&1") != 0) GTEST_SKIP() << "mutter is not installed";
  PrivateDesktop desktop(DesktopOptions(1280, 1024, "mutter", "top"));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  std::optional<DemoProcess> demo;
  ASSERT_TRUE(StartFromAnotherWindowAndAnswerYes(desktop, x, demo));
  // The keys reach it: Escape ends it.
  x.MovePointer(640, 512);
  EXPECT_EQ(EndWithEscape(x, *demo), 0) << demo->Log();
}

TEST_F(DesktopE2E, UnderKWinTheFullScreenWindowTakesTheKeyboardAndStaysFullScreenAcrossMinimizing) {
  if (std::system("command -v kwin_x11 >/dev/null 2>&1") != 0) GTEST_SKIP() << "kwin_x11 is not installed";
  PrivateDesktop desktop(DesktopOptions(1280, 1024, "kwin_x11"));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  std::optional<DemoProcess> demo;
  const std::optional<WindowInfo> w = StartFromAnotherWindowAndAnswerYes(desktop, x, demo);
  ASSERT_TRUE(w);
  Display* d = x.display();
  const Atom wmState = XInternAtom(d, "WM_STATE", False);
  // Minimized as a taskbar minimizes it (asked again every few seconds: kwin lets a window
  // that has just gone full screen settle first), and restored as a taskbar activates it:
  // full screen again (kwin left it without the state).
  ASSERT_TRUE(WaitFor(
      [&] {
        XIconifyWindow(d, w->id, DefaultScreen(d));
        XSync(d, False);
        return WaitUntil(
            [&] {
              const std::vector<long> state = Longs(x, w->id, "WM_STATE", wmState);
              return !state.empty() && state[0] == IconicState;
            },
            3s);
      },
      60s, "the window minimized", ScreenAndLog(x, &*demo)));
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w->id;
  e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // from a pager or taskbar
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
  EXPECT_TRUE(WaitFor([&](std::string& seen) { return FullScreen(x, w->id, 1280, 1024, seen); }, 30s,
                      "the window restored full screen", ScreenAndLog(x, &*demo), 200ms));
  x.MovePointer(640, 512);
  EXPECT_EQ(EndWithEscape(x, *demo), 0) << demo->Log();
}

TEST_F(DesktopE2E, AnsweringNoGivesAnOrdinaryWindowUnderTheWindowManager) {
  PrivateDesktop desktop(DesktopOptions(1024, 768, "xfwm4", "bottom"));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  DemoProcess demo({Demo()}, DemoDir(), desktop.display());
  ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
  const std::optional<WindowInfo> w = x.WaitClient(kTitle);
  ASSERT_TRUE(w) << demo.Log();
  // Managed (in the manager's list of windows) and drawn (the overlay line inside it).
  ASSERT_TRUE(WaitFor(
      [&](std::string& seen) {
        seen = Describe(x, w->id);
        const std::vector<Window> managed = x.Stacking();
        if (std::find(managed.begin(), managed.end(), w->id) == managed.end()) return false;
        const WindowInfo p = x.Place(w->id);
        Box text;
        return GreyText(x.Grab(p.x, p.y, p.width, p.height / 3), &text);
      },
      60s, "the window managed by xfwm4 and drawn", ScreenAndLog(x, &demo), 200ms));
  EXPECT_FALSE(Contains(x.NetWmState(w->id), "_NET_WM_STATE_FULLSCREEN"));
  EXPECT_LT(x.Place(w->id).width, 1024);
  x.Tap("Escape");
  EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
}

TEST_F(DesktopE2E, FullScreenUnderWestonsXWayland) {
  if (std::system("command -v weston >/dev/null 2>&1 && command -v Xwayland >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "weston or Xwayland is not installed";
  ASSERT_FALSE(ProbeBinary().empty());
  // weston (its own X window manager for XWayland) headless, with no keyboard: the probe
  // opens full screen without a question. XWayland's socket goes where every X server's
  // does, a folder only the first X server of a fresh system makes.
  if (mkdir("/tmp/.X11-unix", 01777) == 0) chmod("/tmp/.X11-unix", 01777);
  Weston weston;
  const std::string& runtime = weston.runtime();
  const std::string log = weston.log();
  ASSERT_TRUE(weston.Start("", "--backend=headless-backend.so --xwayland --width=1280 --height=800"
                               " --socket=velvik-test"));
  std::string display;
  const auto started = [&] {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
      if (const auto at = line.find("xserver listening on display "); at != std::string::npos)
        display = line.substr(at + 29);
    return !display.empty();
  };
  // The log names XWayland's display within seconds where weston can run at all; a host
  // where it cannot (no headless backend, no XWayland module) is skipped.
  if (!WaitFor(started, 30s, "weston's XWayland display in its log")) {
    GTEST_SKIP() << "weston did not start XWayland here:\n" << weston.Log();
  }
  {
    // XWayland starts with its first client, and weston's window manager with it: the probe
    // starts once the manager is there, as on a desktop where X programs already run.
    XSession x(display);
    ASSERT_TRUE(x.ok());
    ASSERT_TRUE(WaitFor([&] { return HasManager(x); }, 30s, "weston's window manager on " + display));
    // weston's shell starts after its X window manager, and a window mapped before the shell
    // is there never gets full screen. A window of the test's own asks for it (the state set
    // before mapping, as SDL does), anew every 3 seconds, until one gets it.
    Display* d = x.display();
    Window check = 0;
    auto asked = std::chrono::steady_clock::now();
    const auto ask = [&] {
      if (check) XDestroyWindow(d, check);
      check = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 320, 240, 0, 0, 0);
      XStoreName(d, check, "shell check");
      Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
      XChangeProperty(d, check, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&fullscreen), 1);
      XMapWindow(d, check);
      XSync(d, False);
      asked = std::chrono::steady_clock::now();
    };
    ask();
    ASSERT_TRUE(WaitFor(
        [&](std::string& seen) {
          // Taken once it covers the screen's size in the full-screen state. Its place is not
          // asked for: Debian 13's weston reports this bare window at 0,32 (the probe, an SDL
          // window, is checked for 0,0 below).
          seen = Describe(x, check);
          const WindowInfo p = x.Place(check);
          if (Contains(x.NetWmState(check), "_NET_WM_STATE_FULLSCREEN") && p.width == 1280 && p.height == 800)
            return true;
          if (std::chrono::steady_clock::now() - asked > 3s) ask();
          return false;
        },
        60s, "weston's shell to take a window of the test's full screen", {}, 100ms));
    XDestroyWindow(d, check);
    XSync(d, False);
    ASSERT_TRUE(x.WaitNoWindow("shell check", 10s));
    // Now and then Debian 13's weston reports a window full screen at its size but at its
    // frame's margin (-32,-32): its own race between the frame's decorations and the
    // full-screen state. That alone is tried once more, with a new run of the probe.
    for (int attempt = 1; attempt <= 2; ++attempt) {
      SCOPED_TRACE("run " + std::to_string(attempt) + " of the probe");
      if (attempt > 1) {
        ASSERT_TRUE(x.WaitNoWindow("fullscreen probe", 30s));  // the first run's, ended
      }
      DemoProcess probe({ProbeBinary()}, runtime, display, {"XDG_RUNTIME_DIR=" + runtime});
      const std::optional<WindowInfo> w = x.WaitClient("fullscreen probe", 60s);
      ASSERT_TRUE(w) << probe.Log();
      const ::testing::AssertionResult full =
          WaitFor([&](std::string& seen) { return FullScreen(x, w->id, 1280, 800, seen); }, 60s,
                  "the probe full screen at 0,0 1280x800 with _NET_WM_STATE_FULLSCREEN", [&](const fs::path& dir) {
                    ScreenAndLog(x, &probe)(dir);
                    fs::copy_file(log, dir / "weston.log", fs::copy_options::overwrite_existing);
                  });
      if (full) break;
      const WindowInfo p = x.Place(w->id);
      const bool framesMargin = Contains(x.NetWmState(w->id), "_NET_WM_STATE_FULLSCREEN") && p.width == 1280 &&
                                p.height == 800 && p.x == -32 && p.y == -32;
      if (attempt == 2 || !framesMargin) {
        ADD_FAILURE() << full.message();
        break;
      }
      std::cerr << "weston reported the full-screen probe at its frame's margin; the probe runs again\n";
    }
  }
}

// ---- native Wayland ----

// Rows of the screen across which a message box's button strip runs: 150 pixels or more of
// its grey (240, 240, 240) side by side, which neither weston's desktop nor the scene has.
int BoxStripRows(const Shot& s) {
  int rows = 0;
  for (int y = 0; y < s.height; ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < s.width; ++x) {
      const std::uint8_t* p = s.at(x, y);
      run = p[0] == 240 && p[1] == 240 && p[2] == 240 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    rows += longest >= 150;
  }
  return rows;
}

// weston with its X11 backend, its output a 1024 x 768 window on `x`'s screen (at `scale`:
// its sizes are the scaled ones), on a plain dark desktop (its patterned wallpaper holds greys
// like the overlay's); true once its output is on the screen, its socket "velvik-wl" is there
// and its shell has drawn the desktop and settled.
::testing::AssertionResult StartOnScreenOnce(Weston& compositor, XSession& x, int scale) {
  const std::string& runtime = compositor.runtime();
  std::ofstream(runtime + "/weston.ini") << "[shell]\nbackground-image=/nonexistent.png\n"
                                             "background-color=0xff102040\n";
  if (!compositor.Start("DISPLAY=" + x.display_name(),
                        "--backend=x11-backend.so --use-pixman --socket=velvik-wl --config=" + runtime +
                            "/weston.ini --width=" + std::to_string(1024 / scale) +
                            " --height=" + std::to_string(768 / scale) + " --scale=" + std::to_string(scale)))
    return ::testing::AssertionFailure() << "weston could not be started";
  const std::string log = compositor.log();
  struct stat st;
  ::testing::AssertionResult up = WaitFor(
          [&] {
            return stat((runtime + "/velvik-wl").c_str(), &st) == 0 && !x.TopWindows().empty() &&
                   Changed(x.Grab(0, 0, 1024, 768), Shot{0, 0, 1024, 768, std::vector<std::uint8_t>(1024 * 768 * 3)}) >
                       1024 * 768 / 2;
          },
          60s, "weston's desktop on the screen",
          [&x, log](const fs::path& dir) {
            ScreenAndLog(x)(dir);
            fs::copy_file(log, dir / "weston.log", fs::copy_options::overwrite_existing);
          },
          200ms);
  if (!up) return up << "\n" << compositor.Log();
  // Settled: the shell fades its desktop in; below the panel (whose clock changes by itself)
  // nothing changes any more.
  Shot last = x.Grab(0, 40, 1024, 768 - 40);
  return WaitFor(
      [&] {
        Shot now = x.Grab(0, 40, 1024, 768 - 40);
        const bool same = Changed(now, last) == 0;
        last = std::move(now);
        return same;
      },
      30s, "weston's desktop settled", ScreenAndLog(x), 300ms);
}
// The same, tried again from nothing when weston does not come up (a busy machine), three
// times in all; the failure says what each try saw.
::testing::AssertionResult StartOnScreen(Weston& compositor, XSession& x, int scale) {
  std::string seen;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const ::testing::AssertionResult up = StartOnScreenOnce(compositor, x, scale);
    if (up) return up;
    seen += "\ntry " + std::to_string(attempt) + ": " + up.message();
    compositor.Stop();
  }
  return ::testing::AssertionFailure() << "weston did not come up in 3 tries:" << seen;
}

// weston with its X11 backend, its output a window on a private Xvfb: programs run as its
// Wayland clients with no X server of their own (DISPLAY unset), and the test sees the
// output on the Xvfb screen and types into it through XTEST.
TEST_F(DesktopE2E, NativeWaylandAsksTheQuestionInABoxAndTakesTheAnswerFromTheKeyboard) {
  if (std::system("command -v weston >/dev/null 2>&1") != 0) GTEST_SKIP() << "weston is not installed";
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  if (sdl.major == 2 && sdl.minor < 28)
    GTEST_SKIP() << "SDL " << int(sdl.major) << "." << int(sdl.minor) << " shows no box on Wayland";
  struct Case {
    int scale;
    const char* answer;
  };
  for (const Case c : {Case{1, "n"}, Case{2, "y"}}) {
    SCOPED_TRACE(::testing::Message() << "weston --scale=" << c.scale << ", answered " << c.answer);
    PrivateDesktop desktop(DesktopOptions(1024, 768));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    Weston compositor;
    const std::string& runtime = compositor.runtime();
    const std::string log = compositor.log();
    ASSERT_TRUE(StartOnScreen(compositor, x, c.scale));
    const auto evidence = [&](DemoProcess* program) {
      return [&x, program, log](const fs::path& dir) {
        ScreenAndLog(x, program)(dir);
        fs::copy_file(log, dir / "weston.log", fs::copy_options::overwrite_existing);
      };
    };
    // The keyboard goes to weston's window through the pointer (there is no X window manager).
    x.MovePointer(1000, 740);
    ASSERT_EQ(BoxStripRows(x.Grab(0, 0, 1024, 768)), 0) << "the desktop could be taken for a box";
    {
      DemoProcess demo({Demo()}, DemoDir(), "",
                       {"-DISPLAY", "-SDL_VIDEODRIVER", "WAYLAND_DISPLAY=velvik-wl", "XDG_RUNTIME_DIR=" + runtime});
      // The box (its strip some 40 pixels high, scaled by weston).
      ASSERT_TRUE(WaitFor([&] { return BoxStripRows(x.Grab(0, 0, 1024, 768)) >= 8; }, 60s,
                          "the question's box on weston's output", evidence(&demo), 200ms))
          << demo.Log();
      // The box has the keyboard: the answer is typed, again a little apart until the box
      // has gone (the first key may come before weston gives it the focus).
      ASSERT_TRUE(WaitFor(
          [&] {
            x.Tap(c.answer);
            return WaitUntil([&] { return BoxStripRows(x.Grab(0, 0, 1024, 768)) == 0; }, 1s);
          },
          30s, "the box answered and gone", evidence(&demo)))
          << demo.Log();
      // Yes: full screen over weston's panel, the overlay line at its full-screen place
      // (20 and 60 of the frame's 800 units across the output's width, whatever the scale).
      // No: an ordinary window below the panel (whose icon holds greys like the line's).
      const bool yes = std::string(c.answer) == "y";
      const int top = yes ? 0 : 32 * c.scale;
      const double k = 1024 / 800.0;
      EXPECT_TRUE(WaitFor(
          [&](std::string& seen) {
            Box text;
            if (!GreyText(x.Grab(0, top, 1024, 768 - top), &text)) {
              seen = "no overlay line on the screen";
              return false;
            }
            text.top += top;
            text.bottom += top;
            std::ostringstream at;
            at << "the line at " << text;
            seen = at.str();
            const bool fullScreen = std::abs(text.left - 20 * k) <= 6 && std::abs(text.bottom - 60 * k) <= 6;
            return yes == fullScreen;
          },
          60s, yes ? "the scene full screen" : "the scene in a window", evidence(&demo),
          200ms))
          << demo.Log();
      x.Tap("Escape");
      EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
    }
  }
}

// The examples as Wayland clients of weston's (SDL's Wayland driver: no X server for them):
// each draws on weston's output and ends by itself after its frames with 0; and when weston
// goes away under a running one, it says so and ends with 1, as on X11.
TEST_F(DesktopE2E, NativeWaylandRunsTheExamplesThatDrawAndEndAndEndsThemWhenTheCompositorIsLost) {
  if (std::system("command -v weston >/dev/null 2>&1") != 0) GTEST_SKIP() << "weston is not installed";
  const char* examples = std::getenv("VELVIK_EXAMPLES_DIR");
  ASSERT_TRUE(examples) << "VELVIK_EXAMPLES_DIR is not set";
  PrivateDesktop desktop(DesktopOptions(1024, 768));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  Weston compositor;
  ASSERT_TRUE(StartOnScreen(compositor, x, 1));
  x.MovePointer(1000, 740);
  const std::string log = compositor.log();
  // Below weston's panel, whose clock changes by itself.
  const auto desk = [&] { return x.Grab(0, 40, 1024, 768 - 40); };
  // Settled with the pointer drawn where it was moved: two looks alike.
  Shot settled = desk();
  ASSERT_TRUE(WaitFor(
      [&] {
        Shot now = desk();
        const bool same = Changed(now, settled) == 0;
        settled = std::move(now);
        return same;
      },
      30s, "weston's desktop settled with the pointer", ScreenAndLog(x), 300ms));
  for (const char* example : {"velvik-cube", "velvik-fountain", "velvik-view", "velvik-buttons"}) {
    SCOPED_TRACE(example);
    const Shot before = desk();
    DemoProcess run({(fs::path(examples) / example).string(), "300"}, compositor.runtime(), "",
                    {"-DISPLAY", "-SDL_VIDEODRIVER", "WAYLAND_DISPLAY=velvik-wl",
                     "XDG_RUNTIME_DIR=" + compositor.runtime()});
    // Drawn: a window's worth of weston's output changed (300 frames take a second or more).
    EXPECT_TRUE(WaitFor([&] { return Changed(desk(), before) > 300 * 200 * 3; }, 60s,
                        "the example drawn on weston's output",
                        [&](const fs::path& dir) {
                          ScreenAndLog(x, &run)(dir);
                          fs::copy_file(log, dir / "weston.log", fs::copy_options::overwrite_existing);
                        },
                        20ms))
        << run.Log();
    EXPECT_EQ(run.WaitExit(120s).value_or(-999), 0) << run.Log();
    // Its window gone: weston's desktop as before.
    EXPECT_TRUE(WaitFor([&] { return Changed(desk(), before) < 1024 * 3; }, 30s,
                        "the example's window gone from weston's output", ScreenAndLog(x, &run), 100ms));
  }
  SCOPED_TRACE("weston lost under a running program");
  const Shot before = desk();
  DemoProcess run({(fs::path(examples) / "velvik-cube").string(), "1000000"}, compositor.runtime(), "",
                  {"-DISPLAY", "-SDL_VIDEODRIVER", "WAYLAND_DISPLAY=velvik-wl", "XDG_RUNTIME_DIR=" + compositor.runtime()});
  ASSERT_TRUE(WaitFor([&] { return Changed(desk(), before) > 300 * 200 * 3; }, 60s, "the example drawn on weston's output",
                      ScreenAndLog(x, &run), 20ms))
      << run.Log();
  ASSERT_TRUE(compositor.Kill());
  const std::optional<int> code = run.WaitExit(30s);
  ASSERT_TRUE(code) << "the program kept running without its compositor\n" << run.Log();
  EXPECT_EQ(*code, 1) << run.Log();
  EXPECT_NE(run.Log().find("velvik-cube: lost the connection to the display velvik-wl\n"), std::string::npos)
      << run.Log();
}

// ---- wlroots compositors: sway and cage ----

// The program `name` as found on the PATH (itself when not found): DemoProcess runs a path.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return name;
}

// A wlroots compositor (sway, cage) on a headless output drawn in software, in a runtime
// folder of its own. Both refuse to run as root: as root it runs as the unprivileged user
// nobody (the test's own programs, as root, still reach its socket). Its output is read with
// grim.
class Wlroots {
 public:
  Wlroots() {
    char pattern[] = "/tmp/velvik-wlroots.XXXXXX";
    if (mkdtemp(pattern)) runtime_ = pattern;
    chmod(runtime_.c_str(), 0700);
    if (getuid() == 0 && chown(runtime_.c_str(), kNobody, kNobody) != 0) runtime_.clear();
  }
  ~Wlroots() {
    compositor_.reset();
    if (!runtime_.empty()) fs::remove_all(runtime_);
  }
  Wlroots(const Wlroots&) = delete;
  Wlroots& operator=(const Wlroots&) = delete;

  const std::string& runtime() const { return runtime_; }
  const std::string& socket() const { return socket_; }
  // The environment of a Wayland client of this compositor (no X server).
  std::vector<std::string> ClientEnv() const {
    return {"-DISPLAY", "-SDL_VIDEODRIVER", "WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtime_};
  }
  std::string Log() const { return compositor_ ? compositor_->Log() : ""; }

  // Starts `command` (and its arguments) as the compositor; true once its socket is there.
  // One that does not come up within 30 seconds (a busy machine) is started again, twice at
  // most; `said` gets what each failed try printed.
  bool Start(const std::vector<std::string>& command, std::string* said) {
    if (runtime_.empty()) return false;
    std::vector<std::string> argv = command;
    argv[0] = OnPath(argv[0]);
    if (getuid() == 0)
      argv.insert(argv.begin(), {OnPath("setpriv"), "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                                 "--clear-groups"});
    for (int attempt = 1; attempt <= 3; ++attempt) {
      compositor_.emplace(argv, runtime_, "",
                          std::vector<std::string>{"-DISPLAY", "-SDL_VIDEODRIVER", "-WAYLAND_DISPLAY", "HOME=" + runtime_,
                                                   "XDG_RUNTIME_DIR=" + runtime_, "WLR_BACKENDS=headless",
                                                   "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
      if (WaitUntil([&] { return !(socket_ = Named("wayland-", ".lock")).empty(); }, 30s)) return true;
      *said += "\n" + command[0] + ", try " + std::to_string(attempt) + ", made no socket within 30 s; it said:\n" +
               compositor_->Log().substr(0, 2000);
      compositor_.reset();
    }
    return false;
  }
  // A file of the runtime folder whose name starts with `prefix` and does not end with
  // `not` (empty when none).
  std::string Named(const std::string& prefix, const std::string& notEnding = "~") const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(runtime_, error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0 &&
          (name.size() < notEnding.size() || name.compare(name.size() - notEnding.size(), notEnding.size(), notEnding) != 0))
        return name;
    }
    return "";
  }
  // Ends the compositor at once, as when it crashes.
  void Kill() {
    if (compositor_) kill(-compositor_->pid(), SIGKILL);
  }
  // The output as grim reads it (empty when it could not).
  Shot Screen() {
    const std::string file = runtime_ + "/screen.ppm";
    DemoProcess grim({OnPath("grim"), "-t", "ppm", file}, runtime_, "", ClientEnv());
    Shot shot;
    if (grim.WaitExit(30s).value_or(-1) != 0) return shot;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> shot.width >> shot.height >> max;
    in.get();
    if (magic != "P6" || max != 255 || shot.width <= 0 || shot.height <= 0) return Shot{};
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
    return in ? shot : Shot{};
  }

 private:
  static constexpr unsigned kNobody = 65534;
  std::string runtime_, socket_;
  std::optional<DemoProcess> compositor_;
};

// Where a shot has pixels of exactly one colour: their count and bounding box.
struct Area {
  int count = 0, left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};
Area Pixels(const Shot& s, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Area a{0, s.width, s.height, 0, 0};
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const std::uint8_t* p = s.at(x, y);
      if (p[0] != r || p[1] != g || p[2] != b) continue;
      ++a.count;
      a.left = std::min(a.left, x);
      a.top = std::min(a.top, y);
      a.right = std::max(a.right, x + 1);
      a.bottom = std::max(a.bottom, y + 1);
    }
  return a;
}

std::string Describe(const Area& a) {
  return std::to_string(a.count) + " pixels in [" + std::to_string(a.left) + ", " + std::to_string(a.top) + ") to (" +
         std::to_string(a.right) + ", " + std::to_string(a.bottom) + ")";
}

// The last size the probe printed from a WM_SIZE ("size W H"), or `initial`.
std::pair<int, int> LastSize(const std::string& log, std::pair<int, int> initial) {
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    int w = 0, h = 0;
    if (std::sscanf(line.c_str(), "size %d %d", &w, &h) == 2) initial = {w, h};
  }
  return initial;
}

TEST_F(DesktopE2E, UnderSwayAFixedSizeWindowFloatsOpaqueAtItsSizeAndALostCompositorEndsIt) {
  if (std::system("command -v sway >/dev/null 2>&1 && command -v grim >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "sway or grim is not installed";
  ASSERT_FALSE(ProbeBinary().empty());
  // A red desktop, 1024 x 768, no borders: every pixel is the desktop's or the window's.
  Wlroots sway;
  ASSERT_FALSE(sway.runtime().empty());
  const std::string config = sway.runtime() + "/config";
  std::ofstream(config) << "output * bg #ff0000 solid_color\noutput HEADLESS-1 mode 1024x768\n"
                           "default_border none\ndefault_floating_border none\n";
  chmod(config.c_str(), 0644);
  std::string said;
  ASSERT_TRUE(sway.Start({"sway", "-c", config}, &said)) << said;
  // The probe's 800 x 600 window of fixed size (the framework's windowed style), cleared to
  // blue with alpha 0.
  DemoProcess probe({ProbeBinary(), "0", "window"}, sway.runtime(), "", sway.ClientEnv());
  const auto evidence = [&](const fs::path& dir) {
    SaveShot(sway.Screen(), dir / "screen.ppm");
    std::ofstream(dir / "probe.log") << probe.Log();
    std::ofstream(dir / "sway.log") << sway.Log();
  };
  // Floated at its size (not tiled over the output) and opaque: blue exactly, never the
  // blend of blue over red that alpha 0 gave.
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const Shot s = sway.Screen();
        const Area blue = Pixels(s, 0, 0, 255), red = Pixels(s, 255, 0, 0);
        seen = "blue: " + Describe(blue) + "; red: " + std::to_string(red.count) + " of " +
               std::to_string(s.width * s.height) + " pixels";
        return s.width == 1024 && blue.count == 800 * 600 && blue.right - blue.left == 800 &&
               blue.bottom - blue.top == 600 && blue.count + red.count == s.width * s.height;
      },
      60s, "the window floating at 800 x 600, opaque blue on the red desktop", evidence, 200ms))
      << probe.Log();

  // Tiled all the same: the program draws the size it is told. SDL before 2.28 takes the
  // tile's size, and the program gets its WM_SIZE; later SDL keeps a window of fixed size at
  // its size.
  DemoProcess tile({OnPath("swaymsg"), "-s", sway.runtime() + "/" + sway.Named("sway-ipc."),
                    "[title=\"window probe\"] floating disable"},
                   sway.runtime(), "", sway.ClientEnv());
  ASSERT_EQ(tile.WaitExit(30s).value_or(-999), 0) << tile.Log();
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const bool followsTheCompositor = sdl.major == 2 && sdl.minor < 28;
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const auto [w, h] = LastSize(probe.Log(), {800, 600});
        const Area blue = Pixels(sway.Screen(), 0, 0, 255);
        seen = "told " + std::to_string(w) + " x " + std::to_string(h) + "; blue: " + Describe(blue);
        return (!followsTheCompositor || w != 800) && blue.count == w * h && blue.right - blue.left == w &&
               blue.bottom - blue.top == h;
      },
      60s, "the window drawn whole at the size the program was told", evidence, 200ms))
      << probe.Log();

  // sway gone: the program says so and ends with 1, as on X11.
  sway.Kill();
  const std::optional<int> code = probe.WaitExit(30s);
  ASSERT_TRUE(code) << "the program kept running without its compositor\n" << probe.Log();
  EXPECT_EQ(*code, 1) << probe.Log();
  EXPECT_NE(probe.Log().find("fullscreen_probe: lost the connection to the display " + sway.socket() + "\n"),
            std::string::npos)
      << probe.Log();
}

TEST_F(DesktopE2E, UnderCageAWindowShows) {
  // cage, a kiosk compositor, answers a window's decoration request with "draw your own";
  // SDL before 2.28 gave the window up for that and never showed it again (a black screen),
  // and later SDL remade it and waited for it for ever in SDL_ShowWindow.
  if (std::system("command -v cage >/dev/null 2>&1 && command -v grim >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "cage or grim is not installed";
  ASSERT_FALSE(ProbeBinary().empty());
  Wlroots cage;
  ASSERT_FALSE(cage.runtime().empty());
  // cage runs one program of its own (here one without a window) and shows every window of
  // its clients over its whole output.
  std::string said;
  ASSERT_TRUE(cage.Start({"cage", "--", "sleep", "600"}, &said)) << said;
  DemoProcess probe({ProbeBinary(), "0", "window"}, cage.runtime(), "", cage.ClientEnv());
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const Shot s = cage.Screen();
        const Area blue = Pixels(s, 0, 0, 255);
        seen = "blue: " + Describe(blue) + " of " + std::to_string(s.width * s.height) + " pixels";
        return s.width > 0 && blue.count > s.width * s.height / 2;
      },
      60s, "the window on cage's output",
      [&](const fs::path& dir) {
        SaveShot(cage.Screen(), dir / "screen.ppm");
        std::ofstream(dir / "probe.log") << probe.Log();
        std::ofstream(dir / "cage.log") << cage.Log();
      },
      200ms))
      << probe.Log();
  EXPECT_TRUE(probe.Running()) << probe.Log();
}

// A Win32 program on weston at scale 2 (SDL's Wayland driver): declared DPI-aware it gets
// the output's pixels (SDL's high-density drawable) and its DPI, its 400 x 300 client area
// 400 x 300 pixels of the output; not aware, it sees 96 dpi and a screen of half the size,
// and weston stretches its window to 800 x 600 pixels, as before.
TEST_F(DesktopE2E, NativeWaylandGivesAProgramThatIsDpiAwareTheOutputsPixels) {
  if (std::system("command -v weston >/dev/null 2>&1") != 0) GTEST_SKIP() << "weston is not installed";
  const char* probe = std::getenv("VELVIK_DPI_PROBE");
  ASSERT_TRUE(probe) << "VELVIK_DPI_PROBE is not set";
  PrivateDesktop desktop(DesktopOptions(1024, 768));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  Weston compositor;
  ASSERT_TRUE(StartOnScreen(compositor, x, 2));
  const std::string& runtime = compositor.runtime();
  // The extent of the probe's checkerboard on the output below weston's panel: the rows and
  // columns with many light pixels (weston's pointer has few; a stretched checkerboard is
  // smoothed to greys).
  const auto white = [&](Box* box) {
    const Shot s = x.Grab(0, 80, 1024, 768 - 80);
    std::vector<int> rows(s.height), cols(s.width);
    for (int y = 0; y < s.height; ++y)
      for (int xx = 0; xx < s.width; ++xx) {
        const std::uint8_t* p = s.at(xx, y);
        if (p[0] >= 100 && p[1] >= 100 && p[2] >= 100) ++rows[y], ++cols[xx];
      }
    *box = {-1, -1, -1, -1};
    for (int i = 0; i < s.width; ++i)
      if (cols[i] >= 50) box->right = i + 1, box->left = box->left < 0 ? i : box->left;
    for (int i = 0; i < s.height; ++i)
      if (rows[i] >= 50) box->bottom = i + 1, box->top = box->top < 0 ? i : box->top;
    return box->left >= 0;
  };
  struct Case {
    const char* mode;
    const char* dpi;
    const char* screen;
    int width, height;  // on the output
  };
  for (const Case c : {Case{"system", "192", "screen 1024 768", 400, 300}, Case{"unaware", "96", "screen 512 384", 800, 600}}) {
    SCOPED_TRACE(c.mode);
    DemoProcess run({probe, c.mode}, runtime, "",
                    {"-DISPLAY", "-SDL_VIDEODRIVER", "WAYLAND_DISPLAY=velvik-wl", "XDG_RUNTIME_DIR=" + runtime});
    ASSERT_TRUE(WaitFor([&] { return UnixLines(run.Log()).find("shown 400 300\n") != std::string::npos; }, 60s,
                        "the probe's window", ScreenAndLog(x, &run)));
    const std::string log = UnixLines(run.Log());
    EXPECT_NE(log.find(std::string("system dpi ") + c.dpi + ", device " + c.dpi + " " + c.dpi + "\n"),
              std::string::npos) << log;
    EXPECT_NE(log.find(std::string(c.screen) + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("window dpi ") + c.dpi + ", awareness"), std::string::npos) << log;
    Box box;
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          if (!white(&box)) return false;
          std::ostringstream at;
          at << "the checkerboard at " << box;
          seen = at.str();
          return box.right - box.left == c.width && box.bottom - box.top == c.height;
        },
        30s, "the checkerboard " + std::to_string(c.width) + " x " + std::to_string(c.height) + " on the output",
        ScreenAndLog(x, &run), 200ms));
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    EXPECT_EQ(run.WaitExit(20s).value_or(-999), 0) << run.Log();
  }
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
    ASSERT_TRUE(WaitFor([&] { return GreyText(x.Grab(0, 0, 400, 200), &reference); }, 60s,
                        "the overlay line at the top-left corner of the 800 x 600 window", ScreenAndLog(x, &demo),
                        200ms));
    // 20 pixels from the left and the baseline 60 from the top: the ink starts just right
    // of the one and ends just above the other.
    EXPECT_NEAR(reference.left, 20, 4);
    EXPECT_NEAR(reference.bottom, 60, 4);
    x.Tap("Escape");
    EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0);
  }
  // Full screen on other shapes: the same place and size, in proportion to the width (the
  // overlay's frame is 4 units wide whatever the screen). Beside a second monitor the
  // window covers the primary one and the picture is drawn for its size, the primary monitor
  // on the left (no window manager) or on the right (openbox), as Windows has it.
  struct Case {
    int width, height;
    bool secondRight = false;  // a 1024 x 768 monitor right of the primary one
    bool secondLeft = false;   // a 1280 x 1024 monitor left of it, under openbox
  };
  for (const Case c : {Case{1920, 1080, false, true}, Case{1280, 800}, Case{2560, 1080}, Case{1280, 1024},
                       Case{1280, 1024, true}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << (c.secondRight ? " left of 1024x768" : "")
                                      << (c.secondLeft ? " right of 1280x1024, under openbox" : ""));
    const int left = c.secondLeft ? 1280 : 0;  // the primary monitor's place on the X screen
    PrivateDesktop desktop(c.secondRight  ? DesktopOptions::Monitors({{c.width, c.height}, {1024, 768}})
                           : c.secondLeft ? DesktopOptions::Monitors({{1280, 1024}, {c.width, c.height}}, "openbox", 1)
                                          : DesktopOptions(c.width, c.height));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess demo({Demo()}, DemoDir(), desktop.display());
    ASSERT_TRUE(AnswerQuestion(x, "y")) << demo.Log();
    const std::optional<WindowInfo> w = x.WaitClient(kTitle);
    ASSERT_TRUE(w);
    if (c.secondRight || c.secondLeft) {
      EXPECT_TRUE(WaitFor(
          [&](std::string& seen) {
            const WindowInfo at = x.Place(w->id);
            seen = Describe(x, w->id);
            return at.x == left && at.y == 0 && at.width == c.width && at.height == c.height;
          },
          60s, "the window covering the primary monitor alone", ScreenAndLog(x, &demo), 200ms));
    }
    // Until the window is full screen its frames show the line at the 800 x 600 place.
    const double k = c.width / 800.0;
    const double slack = 3 + 0.02 * c.width / 8;
    const Box expected{static_cast<int>(reference.left * k + 0.5), static_cast<int>(reference.top * k + 0.5),
                       static_cast<int>(reference.right * k + 0.5), static_cast<int>(reference.bottom * k + 0.5)};
    std::ostringstream what;
    what << "the overlay line at " << expected << " (within " << slack << " pixels)";
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          Box text;
          if (!GreyText(x.Grab(left, 0, c.width / 2, c.height / 3), &text)) {
            seen = "no overlay line on the screen";
            return false;
          }
          std::ostringstream at;
          at << "the line at " << text;
          seen = at.str();
          return std::abs(text.left - expected.left) <= slack && std::abs(text.top - expected.top) <= slack &&
                 std::abs(text.right - expected.right) <= slack && std::abs(text.bottom - expected.bottom) <= slack;
        },
        60s, what.str(), ScreenAndLog(x, &demo), 200ms));
    x.MovePointer(left + c.width / 2, c.height / 2);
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
    // At once: not after the box is answered (10 s leave room for a busy machine).
    EXPECT_EQ(demo.WaitExit(10s).value_or(-999), -sig) << "not ended by the signal";
    EXPECT_TRUE(x.WaitNoWindow("Video!", 10s));
  }
  // An error box while the program runs: a TGA image cut short.
  const std::string dir = CopyDemoImages("desktop-corrupt");
  fs::resize_file(fs::path(dir) / "rete00_1.tga", 4000);
  DemoProcess demo({Demo()}, dir, desktop.display());
  ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
  ASSERT_TRUE(x.WaitClient("ERROR", 20s)) << demo.Log();
  ASSERT_EQ(kill(demo.pid(), SIGTERM), 0);
  EXPECT_EQ(demo.WaitExit(10s).value_or(-999), -SIGTERM);
  EXPECT_TRUE(x.WaitNoWindow("ERROR", 10s));
  EXPECT_TRUE(x.WaitNoWindow(kTitle, 10s));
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
        Box text;
        ASSERT_TRUE(WaitFor([&] { return GreyText(x.Grab(0, 0, 400, 200), &text); }, 60s,
                            "the first frames (the overlay line)", ScreenAndLog(x, &demo), 200ms));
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

// ---- what the program loads and leaves running ----

// The shared objects mapped into a process whose names contain any of `parts`.
std::vector<std::string> MappedLibraries(pid_t pid, std::initializer_list<const char*> parts) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash);
    for (const char* part : parts)
      if (file.find(part) != std::string::npos && !Contains(found, file)) found.push_back(file);
  }
  return found;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "none" : out;
}

TEST_F(DesktopE2E, TheQuestionWaitsWithoutTheGLDriverAndNoSessionBusIsLeftBehind) {
  // Mesa's GL driver (its GLX vendor library, the DRI or gallium driver, LLVM) comes in with
  // the window, not with the question. On a display without a session bus the demo starts
  // none: dbus-launch, where installed, would leave a bus tied to the display (its owner
  // holds the display's selection for this user and machine).
  const std::initializer_list<const char*> driver = {"libGLX_mesa", "_dri.so", "libgallium", "libLLVM"};
  PrivateDesktop desktop(DesktopOptions(1024, 768));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  char pattern[] = "/tmp/velvik-no-bus.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string runtime = pattern;
  DemoProcess demo({Demo()}, DemoDir(), desktop.display(),
                   {"-DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtime});
  ASSERT_TRUE(x.WaitClient("Video!", 30s)) << demo.Log();
  EXPECT_EQ(Joined(MappedLibraries(demo.pid(), driver)), "none") << "the GL driver loaded before the question";
  ASSERT_TRUE(AnswerQuestion(x, "n")) << demo.Log();
  ASSERT_TRUE(x.WaitClient(kTitle)) << demo.Log();
  // The same look finds the driver once the window is there.
  EXPECT_NE(Joined(MappedLibraries(demo.pid(), driver)), "none");
  EXPECT_EQ(EndWithEscape(x, demo), 0) << demo.Log();

  std::string machine;
  std::ifstream("/etc/machine-id") >> machine;
  if (machine.empty()) std::ifstream("/var/lib/dbus/machine-id") >> machine;
  const struct passwd* user = getpwuid(getuid());
  ASSERT_TRUE(user);
  const std::string selection = "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machine;
  const ::Window owner = XGetSelectionOwner(x.display(), XInternAtom(x.display(), selection.c_str(), False));
  EXPECT_EQ(owner, static_cast<::Window>(0)) << "a session bus was started for the display and outlives the demo";
  fs::remove_all(runtime);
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
    // Frames go on: once the scene is drawn (the overlay line shows), a later shot with the
    // scene differs from it: the waterfalls move.
    std::optional<Shot> first;
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          Shot now = x.Grab(0, 0, 800, 600);
          Box text;
          if (!GreyText(now, &text)) {
            seen = "the scene not drawn yet (no overlay line)";
            return false;
          }
          if (!first) {
            first = std::move(now);
            seen = "one frame with the scene";
            return false;
          }
          const int changed = Changed(*first, now);
          seen = std::to_string(changed) + " bytes changed since the first frame with the scene";
          return changed > 1000;
        },
        60s, "frames that change (over 1000 bytes) after the scene is drawn", ScreenAndLog(x, &demo), 200ms));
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
  EXPECT_TRUE(WaitFor(
      [&] {
        XScreenSaverQueryInfo(d, DefaultRootWindow(d), info);
        return info->state == ScreenSaverOn;
      },
      30s, "the screen saver to start", ScreenAndLog(x, &demo), 100ms));
  XFree(info);
  EXPECT_TRUE(demo.Running());
  x.MovePointer(500, 400);  // wakes the screen
  XSetScreenSaver(d, 0, 0, DefaultBlanking, DefaultExposures);
  x.Tap("Escape");
  EXPECT_EQ(demo.WaitExit(20s).value_or(-999), 0) << demo.Log();
}

}  // namespace
