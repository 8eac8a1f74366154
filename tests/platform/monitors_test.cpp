// A Win32 program on a desktop of two monitors of different sizes, the primary one on the
// left, with no window manager and under four: the screen's size it reads is the primary
// monitor's, a box shows wholly on its owner's monitor (on the primary one without an owner),
// and a pop-up window of the screen's size is full screen on the primary monitor alone.
// With VELVIK_E2E_WINE_RUN set the probe is the Windows build's, run under Wine: the same
// checks, with Windows' own answers, Wine's services started anew on each desktop (they keep
// the display and screen size they started with).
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
constexpr Area kPrimary = {0, 0, 1280, 1024};
constexpr Area kSecond = {1280, 0, 1024, 768};

bool Inside(const WindowInfo& w, const Area& a) {
  return w.width > 0 && w.x >= a.x && w.y >= a.y && w.x + w.width <= a.x + a.width && w.y + w.height <= a.y + a.height;
}

std::string Describe(const WindowInfo& w) {
  std::ostringstream s;
  s << w.width << "x" << w.height << " at " << w.x << "," << w.y;
  return s.str();
}

// Waits for the box `title`, checks that it shows wholly on `monitor` (its frame, where a
// window manager frames it), and answers it with Return.
void ExpectBoxOn(XSession& x, DemoProcess& probe, const char* title, const Area& monitor) {
  SCOPED_TRACE(title);
  const std::optional<WindowInfo> box = x.WaitClient(title, 60s);
  ASSERT_TRUE(box) << probe.Log();
  // Placed once it is mapped at its size; a window manager may move it after it maps.
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const WindowInfo frame = x.Place(FrameOf(x.display(), box->id));
        seen = "the box at " + Describe(frame);
        return Inside(frame, monitor);
      },
      30s, "the box wholly on the monitor " + Describe({0, "", monitor.x, monitor.y, monitor.width, monitor.height}),
      ScreenAndLog(x, &probe), 200ms));
  x.SendKey(box->id, "Return");
  ASSERT_TRUE(x.WaitNoWindow(title, 30s)) << probe.Log();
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
    PrivateDesktop desktop(
        DesktopOptions::Monitors({{kPrimary.width, kPrimary.height}, {kSecond.width, kSecond.height}}, c.wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    ASSERT_EQ(x.screen_width(), kPrimary.width + kSecond.width);

    DemoProcess probe(ProbeCommand("VELVIK_MONITOR_PROBE", {std::to_string(kSecond.x + 200), "150"}),
                      ScratchDir("velvik-monitors"), desktop.display(), {"VELVIK_WINE_RESTART=1"});
    ASSERT_TRUE(WaitFor([&] { return probe.Log().find("screen ") != std::string::npos; }, 60s, "the screen's size",
                        ScreenAndLog(x, &probe)));
    EXPECT_NE(UnixLines(probe.Log()).find("screen 1280 1024\n"), std::string::npos) << probe.Log();

    // The owner where the program put it, on the second monitor (where the window manager
    // put it, under one that tiles).
    const std::optional<WindowInfo> owner = x.WaitClient("Owner", 60s);
    ASSERT_TRUE(owner) << probe.Log();
    Area ownersMonitor = kSecond;
    ASSERT_TRUE(WaitFor(
        [&](std::string& seen) {
          const WindowInfo frame = x.Place(FrameOf(x.display(), owner->id));
          seen = "the owner at " + Describe(frame);
          if (!c.placesAsAsked && Inside(frame, kPrimary)) ownersMonitor = kPrimary;
          return Inside(frame, kSecond) || (!c.placesAsAsked && Inside(frame, kPrimary));
        },
        30s, "the owner on the second monitor", ScreenAndLog(x, &probe), 200ms));
    ExpectBoxOn(x, probe, "Owned box", ownersMonitor);
    ExpectBoxOn(x, probe, "Lone box", kPrimary);

    const std::optional<WindowInfo> full = x.WaitClient("Full screen", 60s);
    ASSERT_TRUE(full) << probe.Log();
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          const WindowInfo at = x.Place(full->id);
          seen = "the window " + Describe(at);
          return at.x == kPrimary.x && at.y == kPrimary.y && at.width == kPrimary.width &&
                 at.height == kPrimary.height;
        },
        30s, "the pop-up window covering the primary monitor alone", ScreenAndLog(x, &probe), 200ms));
    EXPECT_TRUE(WaitFor([&] { return probe.Log().find("full screen ") != std::string::npos; }, 30s,
                        "the client area's size", ScreenAndLog(x, &probe)));
    EXPECT_NE(UnixLines(probe.Log()).find("full screen 1280 1024\n"), std::string::npos) << probe.Log();
    // A key ends it, again every few seconds (the first may come before it has the keyboard).
    std::optional<int> status;
    for (int i = 0; i < 12 && !status; ++i) {
      x.Focus(full->id);
      x.Tap("Escape");
      status = probe.WaitExit(5s);
    }
    ASSERT_TRUE(status) << probe.Log();
    EXPECT_EQ(*status, 0) << probe.Log();
  }
}

}  // namespace
