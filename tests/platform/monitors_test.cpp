// A Win32 program on a desktop of two monitors of different sizes, with no window manager and
// under four, the primary one on the left and then, on the same desktop, on the right: the
// screen's size it reads is the primary monitor's, a box shows wholly on its owner's monitor
// (on the primary one without an owner), and a pop-up window of the screen's size is full
// screen on the primary monitor alone. Screen coordinates are Win32's: the primary monitor's
// top-left corner is (0, 0), a monitor left of it has negative ones. When the primary monitor
// changes, and when its mode changes, while the program runs, its windows are told
// (WM_DISPLAYCHANGE) and the screen's size follows. At 200% a program that is not DPI-aware
// gets all of it in its own units, half the monitors' pixels, from the same corner.
// With VELVIK_E2E_WINE_RUN set the probe is the Windows build's, run under Wine: the same
// checks, with Windows' own answers, Wine's services started anew for each run of the probe
// (they keep the display and screen size they started with).
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

struct Area {
  int x, y, width, height;
};
// The two monitors in the X server's coordinates: the left one (the output DUMMY0), and the
// right one (DUMMY1), which becomes the primary one halfway.
constexpr Area kLeft = {0, 0, 1280, 1024};
constexpr Area kRight = {1280, 0, 1024, 768};

bool Inside(const WindowInfo& w, const Area& a) {
  return w.width > 0 && w.x >= a.x && w.y >= a.y && w.x + w.width <= a.x + a.width && w.y + w.height <= a.y + a.height;
}

std::string Describe(const WindowInfo& w) {
  std::ostringstream s;
  s << w.width << "x" << w.height << " at " << w.x << "," << w.y;
  return s.str();
}

// Waits for the box `title`, checks that it shows wholly on `monitor` (its frame, where a
// window manager frames it), or on `orOn` when given, and answers it with Return.
void ExpectBoxOn(XSession& x, DemoProcess& probe, const char* title, const Area& monitor, const Area* orOn = nullptr) {
  SCOPED_TRACE(title);
  const std::optional<WindowInfo> box = x.WaitClient(title, 60s);
  ASSERT_TRUE(box) << probe.Log();
  // Placed once it is mapped at its size; a window manager may move it after it maps.
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const WindowInfo frame = x.Place(FrameOf(x.display(), box->id));
        seen = "the box at " + Describe(frame);
        return Inside(frame, monitor) || (orOn && Inside(frame, *orOn));
      },
      30s, "the box wholly on the monitor " + Describe({0, "", monitor.x, monitor.y, monitor.width, monitor.height}),
      ScreenAndLog(x, &probe), 200ms));
  x.SendKey(box->id, "Return");
  ASSERT_TRUE(x.WaitNoWindow(title, 30s)) << probe.Log();
}

// One run of the probe with `primary` the primary monitor and `second` the other: the owner is
// put 200, 150 into the second monitor (in Win32's coordinates, from the primary monitor's
// corner, in the program's units: `scale` pixels each). `change` (xrandr's arguments) is made
// while the full-screen window waits, and the display change it brings is expected as
// `changed`.
struct Run {
  Area primary, second;
  std::vector<std::string> change;
  std::string changed;
};

void RunProbe(PrivateDesktop& desktop, XSession& x, const Run& run, bool placesAsAsked, int scale = 1) {
  const std::vector<std::string> at = {std::to_string((run.second.x - run.primary.x) / scale + 200),
                                       std::to_string((run.second.y - run.primary.y) / scale + 150)};
  DemoProcess probe(ProbeCommand("VELVIK_MONITOR_PROBE", at), ScratchDir("velvik-monitors"), desktop.display(),
                    {"VELVIK_WINE_RESTART=1"});
  ASSERT_TRUE(WaitFor([&] { return probe.Log().find("screen ") != std::string::npos; }, 60s, "the screen's size",
                      ScreenAndLog(x, &probe)));
  const std::string size = std::to_string(run.primary.width / scale) + " " + std::to_string(run.primary.height / scale);
  EXPECT_NE(UnixLines(probe.Log()).find("screen " + size + "\n"), std::string::npos) << probe.Log();

  // The owner where the program put it, on the second monitor (where the window manager
  // put it, under one that tiles).
  const std::optional<WindowInfo> owner = x.WaitClient("Owner", 60s);
  ASSERT_TRUE(owner) << probe.Log();
  Area ownersMonitor = run.second;
  ASSERT_TRUE(WaitFor(
      [&](std::string& seen) {
        const WindowInfo frame = x.Place(FrameOf(x.display(), owner->id));
        seen = "the owner at " + Describe(frame);
        if (!placesAsAsked && Inside(frame, run.primary)) ownersMonitor = run.primary;
        return Inside(frame, run.second) || (!placesAsAsked && Inside(frame, run.primary));
      },
      30s, "the owner on the second monitor", ScreenAndLog(x, &probe), 200ms));
  ExpectBoxOn(x, probe, "Owned box", ownersMonitor);
  // A tiling manager puts a new window on the monitor that has its focus, whatever the program
  // asks: there the lone box and the full-screen window are on either monitor, whole.
  ExpectBoxOn(x, probe, "Lone box", run.primary, placesAsAsked ? nullptr : &run.second);

  const std::optional<WindowInfo> full = x.WaitClient("Full screen", 60s);
  ASSERT_TRUE(full) << probe.Log();
  Area covered = run.primary;
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const WindowInfo w = x.Place(full->id);
        seen = "the window " + Describe(w);
        if (!placesAsAsked)
          for (const Area& m : {run.primary, run.second})
            if (w.x == m.x && w.y == m.y && w.width == m.width && w.height == m.height) covered = m;
        return w.x == covered.x && w.y == covered.y && w.width == covered.width && w.height == covered.height;
      },
      30s, "the pop-up window covering the primary monitor alone", ScreenAndLog(x, &probe), 200ms));
  EXPECT_TRUE(WaitFor([&] { return probe.Log().find("full screen ") != std::string::npos; }, 30s,
                      "the client area's size", ScreenAndLog(x, &probe)));
  // The client area the program is told is the monitor's it covers.
  EXPECT_TRUE(WaitFor(
      [&] {
        return UnixLines(probe.Log()).find("full screen " + std::to_string(covered.width / scale) + " " +
                                           std::to_string(covered.height / scale) + "\n") != std::string::npos;
      },
      30s, "the client area of the monitor's size", ScreenAndLog(x, &probe)))
      << probe.Log();

  // The monitors change under the running program: its window is told, and the screen's
  // size it reads then is the new one. (Wine 8 tells a program nothing of a change made
  // outside it, and under i3 its window took no key for a minute after one: there the
  // change is made once the program has ended.)
  const bool wine = std::getenv("VELVIK_E2E_WINE_RUN") != nullptr;
  if (!wine) {
    ASSERT_TRUE(desktop.Xrandr(run.change));
    EXPECT_TRUE(WaitFor([&] { return UnixLines(probe.Log()).find(run.changed + "\n") != std::string::npos; }, 30s,
                        "\"" + run.changed + "\" from the program", ScreenAndLog(x, &probe)))
        << probe.Log();
  }

  // A key ends it, again every few seconds (the first may come before it has the keyboard).
  std::optional<int> status;
  for (int i = 0; i < 12 && !status; ++i) {
    x.Focus(full->id);
    x.Tap("Escape");
    status = probe.WaitExit(5s);
  }
  ASSERT_TRUE(status) << probe.Log();
  EXPECT_EQ(*status, 0) << probe.Log();
  if (wine) {
    ASSERT_TRUE(desktop.Xrandr(run.change));
  }
}

TEST(TwoMonitors, MetricsBoxesAndFullScreenAreThePrimaryMonitorsOrTheOwnersAsOnWindows) {
  ASSERT_FALSE(ProbeCommand("VELVIK_MONITOR_PROBE").empty()) << "VELVIK_MONITOR_PROBE is not set";
  struct Case {
    const char* wm;
    bool placesAsAsked;  // false: a tiling manager puts the window where it will
  };
  for (const Case& c : {Case{"", true}, Case{"openbox", true}, Case{"metacity", true}, Case{"xfwm4", true},
                        Case{"i3", false}}) {
    SCOPED_TRACE(*c.wm ? c.wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions::Monitors({{kLeft.width, kLeft.height}, {kRight.width, kRight.height}}, c.wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    ASSERT_EQ(x.screen_width(), kLeft.width + kRight.width);
    {
      SCOPED_TRACE("the primary monitor on the left, then the right one made the primary one");
      RunProbe(desktop, x, {kLeft, kRight, {"--output", "DUMMY1", "--primary"}, "display change 1024 768, screen 1024 768"},
               c.placesAsAsked);
    }
    if (HasFatalFailure()) return;
    {
      SCOPED_TRACE("the primary monitor on the right, then its mode changed to 800 x 600");
      ASSERT_TRUE(desktop.Xrandr({"--addmode", "DUMMY1", "800x600"}));
      RunProbe(desktop, x, {kRight, kLeft, {"--output", "DUMMY1", "--mode", "800x600"}, "display change 800 600, screen 800 600"},
               c.placesAsAsked);
    }
  }
}

// The desktop at 200% (Xft.dpi 192), the primary monitor on the right: the program, not
// DPI-aware, reads a screen of half the primary monitor's pixels, places its windows in half
// pixels from that monitor's corner (the other monitor's at -640), and covers the primary
// monitor with a pop-up window of that size; WM_DISPLAYCHANGE gives the new mode's half.
TEST(TwoMonitors, AtTwiceTheDpiAProgramNotDpiAwareHasThemInItsOwnUnits) {
  ASSERT_FALSE(ProbeCommand("VELVIK_MONITOR_PROBE").empty()) << "VELVIK_MONITOR_PROBE is not set";
  if (std::getenv("VELVIK_E2E_WINE_RUN")) GTEST_SKIP() << "Wine 8 enlarges no program (see the guide)";
  PrivateDesktop desktop(DesktopOptions::Monitors({{kLeft.width, kLeft.height}, {kRight.width, kRight.height}}, ""));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  x.SetXftDpi(192);
  ASSERT_TRUE(desktop.Xrandr({"--output", "DUMMY1", "--primary"}));
  ASSERT_TRUE(desktop.Xrandr({"--addmode", "DUMMY1", "800x600"}));
  RunProbe(desktop, x, {kRight, kLeft, {"--output", "DUMMY1", "--mode", "800x600"}, "display change 400 300, screen 400 300"},
           true, 2);
}

}  // namespace
