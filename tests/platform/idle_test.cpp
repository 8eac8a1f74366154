// The screen saver and a program's active window, on a desktop of the test's own whose X
// screen saver starts after three idle seconds: the window is asked first (WM_SYSCOMMAND
// with SC_SCREENSAVE), and a window that refuses keeps the screen saver away for as long as
// it is active, asked again at each timeout; one that lets DefWindowProc have the command
// lets the screen saver start. (Wine asks no window before the X server's screen saver
// starts: there is no reference run of this one.)
#include <cstdlib>
#include <string>

#include <X11/extensions/scrnsaver.h>
#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ScreenSaver, AnActiveWindowThatRefusesScScreenSaveKeepsItAwayOneThatLetsItThroughDoesNot) {
  ASSERT_FALSE(ProbeCommand("VELVIK_IDLE_PROBE").empty()) << "VELVIK_IDLE_PROBE is not set";
  for (const bool refuse : {true, false}) {
    SCOPED_TRACE(refuse ? "refused" : "let through");
    PrivateDesktop desktop(DesktopOptions(1024, 768));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    Display* d = x.display();
    int event = 0, error = 0;
    ASSERT_TRUE(XScreenSaverQueryExtension(d, &event, &error));
    DemoProcess probe(ProbeCommand("VELVIK_IDLE_PROBE", {refuse ? "refuse" : "allow"}), ScratchDir("velvik-idle"),
                      desktop.display());
    const std::optional<WindowInfo> client = x.WaitClient("Idle probe", 60s);
    ASSERT_TRUE(client) << probe.Log();
    ASSERT_TRUE(WaitFor([&] { return UnixLines(probe.Log()).find("shown\n") != std::string::npos; }, 30s,
                        "the window shown", ScreenAndLog(x, &probe)));
    x.Focus(client->id);
    ASSERT_TRUE(WaitFor([&] { return x.HasFocus(client->id); }, 30s, "the window with the keyboard"));
    // Three idle seconds start the screen saver; no input from here on.
    XSetScreenSaver(d, 3, 0, DontPreferBlanking, AllowExposures);
    XSync(d, False);
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    bool sawOn = false;
    const auto saverOn = [&] {
      XScreenSaverQueryInfo(d, DefaultRootWindow(d), info);
      sawOn = sawOn || info->state == ScreenSaverOn;
      return info->state == ScreenSaverOn;
    };
    if (refuse) {
      // Asked at each timeout, refused each time: three times over nine idle seconds and
      // more, and the screen saver never on meanwhile.
      EXPECT_TRUE(WaitFor(
          [&] {
            saverOn();
            return Count(UnixLines(probe.Log()), "asked F140 0\n") >= 3;
          },
          60s, "the window asked three times", ScreenAndLog(x, &probe), 100ms))
          << probe.Log();
      EXPECT_FALSE(sawOn) << "the screen saver started though the window refused it";
    } else {
      EXPECT_TRUE(WaitFor(saverOn, 30s, "the screen saver to start", ScreenAndLog(x, &probe), 100ms));
      EXPECT_NE(UnixLines(probe.Log()).find("asked F140 0\n"), std::string::npos) << probe.Log();
    }
    XFree(info);
    XSetScreenSaver(d, 0, 0, DefaultBlanking, DefaultExposures);
    x.MovePointer(500, 400);  // wakes the screen
    std::optional<int> status;
    for (int i = 0; i < 12 && !status; ++i) {
      x.Focus(client->id);
      x.Tap("Escape");
      status = probe.WaitExit(5s);
    }
    ASSERT_TRUE(status) << probe.Log();
    EXPECT_EQ(*status, 0) << probe.Log();
  }
}

}  // namespace
