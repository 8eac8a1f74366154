// A window whose client area is as large as the screen, on a desktop with a window manager:
// an overlapped window (WS_OVERLAPPEDWINDOW) keeps its frame and caption, as on Windows, and
// is not put into the window manager's full-screen state; a pop-up window (WS_POPUP) of the
// screen's size is full screen, covering the screen, with a caption (as Wine has it) or
// without. The program is told a client area of
// the screen's size either way. With VELVIK_E2E_WINE_RUN set the probe is the Windows
// build's, run under Wine: the same checks, with Windows' own answers.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Describe(XSession& x, Window client) {
  const WindowInfo c = x.Place(client);
  const WindowInfo f = x.Place(FrameOf(x.display(), client));
  std::string state;
  for (const std::string& s : x.NetWmState(client)) state += " " + s;
  return "client " + std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) + "," +
         std::to_string(c.y) + ", frame " + std::to_string(f.width) + "x" + std::to_string(f.height) + " at " +
         std::to_string(f.x) + "," + std::to_string(f.y) + ", _NET_WM_STATE {" + state + " }";
}

TEST(ScreenSizedWindow, OnlyAPopUpIsFullScreenAnOverlappedWindowKeepsItsCaption) {
  ASSERT_FALSE(ProbeCommand("VELVIK_SCREEN_SIZE_PROBE").empty()) << "VELVIK_SCREEN_SIZE_PROBE is not set";
  struct Case {
    const char* style;
    bool fullScreen;
  };
  for (const char* wm : {"openbox", "xfwm4"}) {
    for (const Case& c : {Case{"overlapped", false}, Case{"popup", true}, Case{"popup-caption", true}}) {
      SCOPED_TRACE(std::string(wm) + ", " + c.style);
      PrivateDesktop desktop(DesktopOptions(kScreenW, kScreenH, wm));
      ASSERT_FALSE(desktop.display().empty()) << desktop.error();
      XSession x(desktop.display());
      DemoProcess probe(ProbeCommand("VELVIK_SCREEN_SIZE_PROBE", {c.style}), ScratchDir("velvik-screen-size"),
                        desktop.display(), {"VELVIK_WINE_RESTART=1"});
      const std::optional<WindowInfo> client = x.WaitClient("Screen size", 60s);
      ASSERT_TRUE(client) << probe.Log();
      ASSERT_TRUE(WaitFor([&] { return UnixLines(probe.Log()).find("client ") != std::string::npos; }, 30s,
                          "the client area's size", ScreenAndLog(x, &probe)));
      // The client area the program is told: the screen's for a pop-up; for the overlapped
      // window the screen's width and, where the window manager keeps its frame on the
      // screen, a little less than its height (Wine's answer under openbox and xfwm4).
      int clientW = 0, clientH = 0;
      const std::string log = UnixLines(probe.Log());
      ASSERT_EQ(std::sscanf(log.c_str() + log.find("client "), "client %d %d", &clientW, &clientH), 2) << log;
      EXPECT_EQ(clientW, kScreenW) << log;
      if (c.fullScreen) {
        EXPECT_EQ(clientH, kScreenH) << log;
      } else {
        EXPECT_LE(clientH, kScreenH) << log;
        EXPECT_GE(clientH, kScreenH - 60) << log;
      }
      if (c.fullScreen) {
        EXPECT_TRUE(WaitFor(
            [&](std::string& seen) {
              seen = Describe(x, client->id);
              const WindowInfo p = x.Place(client->id);
              return Contains(x.NetWmState(client->id), "_NET_WM_STATE_FULLSCREEN") && p.x == 0 && p.y == 0 &&
                     p.width == kScreenW && p.height == kScreenH;
            },
            30s, "the pop-up full screen, covering the screen", ScreenAndLog(x, &probe), 200ms));
      } else {
        // Framed by the window manager, its title bar above the client area.
        EXPECT_TRUE(WaitFor(
            [&](std::string& seen) {
              seen = Describe(x, client->id);
              const Window frameId = FrameOf(x.display(), client->id);
              const WindowInfo frame = x.Place(frameId), p = x.Place(client->id);
              return frameId != client->id && p.y > frame.y && frame.height > p.height &&
                     !Contains(x.NetWmState(client->id), "_NET_WM_STATE_FULLSCREEN");
            },
            30s, "the overlapped window framed, with its caption, not full screen", ScreenAndLog(x, &probe), 200ms));
        EXPECT_FALSE(Contains(x.NetWmState(client->id), "_NET_WM_STATE_FULLSCREEN")) << Describe(x, client->id);
      }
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
}

}  // namespace
