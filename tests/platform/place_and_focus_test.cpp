// A Win32 program's window on desktops of the test's own: made with CW_USEDEFAULT, it is
// placed by the window manager (wholly on the screen, its title bar too) or, without one,
// in the middle of the screen; and where no window manager runs (none from the start, or it
// crashed), a click into the window gives it the keyboard, as Windows activates a window
// clicked into.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

const char* Probe() {
  const char* program = std::getenv("VELVIK_PLACE_PROBE");
  return program ? program : "";
}

TEST(DefaultPlace, TheDesktopPlacesAWindowMadeWithCwUseDefault) {
  ASSERT_TRUE(*Probe()) << "VELVIK_PLACE_PROBE is not set";
  // Openbox centres a new window in the free area, i3 a floating one on its output; the
  // layer centres it where no window manager runs. A fixed place at the origin puts the
  // client at the top-left corner and, under i3, its title bar off the screen.
  for (const char* wm : {"", "openbox", "i3"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(kScreenW, kScreenH, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess probe({Probe()}, ScratchDir("velvik-place"), desktop.display());
    std::optional<WindowInfo> client = x.WaitClient("Default place", 30s);
    ASSERT_TRUE(client) << probe.Log();
    // Placed once the window manager has framed it and it has its size.
    WindowInfo frame;
    ASSERT_TRUE(WaitFor(
        [&] {
          *client = x.Place(client->id);
          frame = x.Place(FrameOf(x.display(), client->id));
          return client->width == 400 && client->height == 300 && (!*wm || frame.id != client->id);
        },
        30s, "the window framed at its size", ScreenAndLog(x, &probe)));
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, kScreenW);
    EXPECT_LE(frame.y + frame.height, kScreenH);
    EXPECT_GT(client->y, frame.y + (*wm ? 0 : -1)) << "the title bar (if any) is above the client";
    EXPECT_NEAR(client->x + client->width / 2, kScreenW / 2, 40) << client->x << "," << client->y;
    EXPECT_NEAR(client->y + client->height / 2, kScreenH / 2, 40) << client->x << "," << client->y;
    x.RequestClose(client->id);
    const std::optional<int> status = probe.WaitExit(30s);
    ASSERT_TRUE(status) << probe.Log();
    EXPECT_EQ(*status, 0) << probe.Log();
  }
}

TEST(ClickFocus, AClickGivesTheKeyboardWhereNoWindowManagerRuns) {
  ASSERT_TRUE(*Probe()) << "VELVIK_PLACE_PROBE is not set";
  struct Case {
    const char* name;
    const char* wm;
    bool killWm;
  };
  for (const Case& c : {Case{"none from the start", "", false}, Case{"openbox crashed", "openbox", true}}) {
    SCOPED_TRACE(c.name);
    PrivateDesktop desktop(DesktopOptions(kScreenW, kScreenH, c.wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess probe({Probe()}, ScratchDir("velvik-place"), desktop.display());
    const std::optional<WindowInfo> client = x.WaitClient("Default place", 30s);
    ASSERT_TRUE(client) << probe.Log();
    ASSERT_TRUE(WaitFor([&] { return probe.Log().find("shown\n") != std::string::npos; }, 30s, "the window shown",
                        ScreenAndLog(x, &probe)));
    if (c.killWm) {
      ASSERT_TRUE(desktop.KillWindowManager());
    }
    // The keyboard goes nowhere, as after the window manager that held it is gone.
    XSetInputFocus(x.display(), None, RevertToNone, CurrentTime);
    XSync(x.display(), False);
    const WindowInfo at = x.Place(client->id);
    x.MovePointer(at.x + at.width / 2, at.y + at.height / 2);
    x.Button(1, true);
    x.Button(1, false);
    ASSERT_TRUE(WaitFor([&] { return x.HasFocus(client->id); }, 20s, "the clicked window to take the keyboard",
                        ScreenAndLog(x, &probe)));
    x.Tap("k");
    EXPECT_TRUE(WaitFor([&] { return probe.Log().find("key 4B\n") != std::string::npos; }, 20s, "the key typed",
                        ScreenAndLog(x, &probe)));
    x.RequestClose(client->id);
    const std::optional<int> status = probe.WaitExit(30s);
    ASSERT_TRUE(status) << probe.Log();
    EXPECT_EQ(*status, 0) << probe.Log();
  }
}

}  // namespace
