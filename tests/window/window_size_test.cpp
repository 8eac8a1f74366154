// A windowed program's client area is the Width x Height it asked for, with and without a
// window manager (openbox draws a frame around it), from the moment it is mapped;
// GetClientRect says so, and GetWindowRect gives the outer rectangle with the window
// manager's frame (_NET_FRAME_EXTENTS), as the X server has them. Resized from outside, the
// window is sent WM_SIZE. With VELVIK_E2E_WINE_RUN set, the probe is the Windows build's,
// run under Wine: its client area is checked (Wine reports its own frame in the outer
// rectangle).
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"
// Xlib's macros come after everything that could trip over them.
#include <X11/Xatom.h>

using namespace velvik_e2e;

namespace {

// The frame the window manager put around `w`: left, right, top, bottom (0 without one).
std::vector<long> FrameExtents(XSession& x, Window w) {
  std::vector<long> e(4, 0);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x.display(), w, XInternAtom(x.display(), "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && count == 4)
    for (int i = 0; i < 4; ++i) e[i] = reinterpret_cast<long*>(data)[i];
  if (data) XFree(data);
  return e;
}

// The probe's command for a 640 x 480 window: the Windows build's under Wine when
// VELVIK_E2E_WINE_RUN is set; empty when VELVIK_WINDOW_SIZE_PROBE is not.
std::vector<std::string> ProbeCommand() {
  return velvik_e2e::ProbeCommand("VELVIK_WINDOW_SIZE_PROBE", {"640", "480"});
}

TEST(WindowSize, TheClientAreaIsTheSizeAskedForAndTheOuterRectangleHoldsTheFrame) {
  const std::vector<std::string> command = ProbeCommand();
  ASSERT_FALSE(command.empty()) << "VELVIK_WINDOW_SIZE_PROBE is not set";
  const bool wine = std::getenv("VELVIK_E2E_WINE_RUN") != nullptr;
  for (const char* wm : {"", "openbox"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess program(command, ::testing::TempDir(), desktop.display());
    const std::optional<WindowInfo> w = x.WaitClient("size probe", 30s);
    ASSERT_TRUE(w) << program.Log();
    // What the program says once it agrees with the X server (the frame comes when the
    // window manager has placed the window).
    std::string expected, last;
    const auto end = std::chrono::steady_clock::now() + 20s;
    do {
      const WindowInfo place = x.Place(w->id);
      const std::vector<long> f = FrameExtents(x, w->id);
      expected = "client 640 480 window " + std::to_string(place.x - f[0]) + " " + std::to_string(place.y - f[2]) +
                 " " + std::to_string(place.x + place.width + f[1]) + " " +
                 std::to_string(place.y + place.height + f[3]) + "\n";
      EXPECT_EQ(place.width, 640);
      EXPECT_EQ(place.height, 480);
      const std::string log = program.Log();
      const std::size_t from = log.rfind("client ");
      last = from == std::string::npos ? "" : log.substr(from, log.find('\n', from) + 1 - from);
      if (wine) {
        expected = expected.substr(0, expected.find(" window"));
        last = last.substr(0, last.find(" window"));
      }
      if (last == expected && (!*wm || f[2] > 0 || wine)) break;
      Sleep(50ms);
    } while (std::chrono::steady_clock::now() < end);
    EXPECT_EQ(last, expected) << program.Log();
    if (*wm && !wine) {
      EXPECT_GT(FrameExtents(x, w->id)[2], 0) << "openbox drew no title bar";
    }
    if (!*wm && !wine) {
      // Resized from outside, as a window manager does: WM_SIZE with the new client size.
      // (Without a window manager Wine keeps its windows' geometry its own: Wine 10 puts
      // the window back, so this is the Linux build's check.)
      XResizeWindow(x.display(), w->id, 500, 400);
      XSync(x.display(), False);
      EXPECT_TRUE(WaitFor([&] { return program.Log().find("WM_SIZE 0 500 400") != std::string::npos; }, 30s,
                          "the probe to print WM_SIZE 0 500 400", ScreenAndLog(x, &program)))
          << program.Log();
    }
  }
}

// Everything the probe printed after the first `from` line (the whole log when there is none).
std::string After(const std::string& log, const std::string& from) {
  const std::size_t at = log.find(from);
  return at == std::string::npos ? log : log.substr(at + from.size());
}

bool Has(const std::string& log, const std::string& line) { return log.find(line) != std::string::npos; }

TEST(WindowSize, AMinimizedWindowHasNoClientAreaAndRestoredShowsItsPictureAtOnce) {
  // Minimized by the window manager (openbox) as its button does, then activated again as a
  // task bar does: WM_SIZE says so both ways, GetClientRect is empty in between, and the
  // first frames after it are on the screen. On Linux the rendering context draws on a
  // 1 x 1 drawable meanwhile, so an unseen frame costs next to nothing (bench/ measures it).
  const std::vector<std::string> command = ProbeCommand();
  ASSERT_FALSE(command.empty()) << "VELVIK_WINDOW_SIZE_PROBE is not set";
  const bool wine = std::getenv("VELVIK_E2E_WINE_RUN") != nullptr;
  PrivateDesktop desktop(DesktopOptions(1024, 768, "openbox"));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  DemoProcess program(command, ::testing::TempDir(), desktop.display());
  const std::optional<WindowInfo> w = x.WaitClient("size probe", 30s);
  ASSERT_TRUE(w) << program.Log();
  Display* d = x.display();
  // Its output, with the Windows build's line ends as Linux's.
  const auto log = [&] {
    std::string text = program.Log();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  };
  // The probe clears to (0, 0.5, 0): its window is shown once that colour is at its centre.
  const auto shown = [&](std::string& seen) {
    const WindowInfo p = x.Place(w->id);
    const Shot s = x.Grab(p.x + p.width / 2, p.y + p.height / 2, 1, 1);
    seen = "the centre of the window is " + std::to_string(s.rgb[0]) + "," + std::to_string(s.rgb[1]) + "," +
           std::to_string(s.rgb[2]);
    return s.rgb[0] == 0 && std::abs(s.rgb[1] - 128) <= 1 && s.rgb[2] == 0;
  };
  ASSERT_TRUE(WaitFor(shown, 60s, "the probe's picture in its window", ScreenAndLog(x, &program)));
  ASSERT_TRUE(WaitFor([&] { return Has(log(), "iconic 0\n"); }, 30s, "the probe to say it is not minimized",
                      ScreenAndLog(x, &program)))
      << program.Log();

  XIconifyWindow(d, w->id, DefaultScreen(d));
  XSync(d, False);
  // Each of `lines` (and on Linux `drawable`) printed after the probe's first `from` line.
  const auto printedAfter = [&](const std::string& from, std::vector<std::string> lines, const std::string& drawable) {
    if (!wine) lines.push_back(drawable);
    for (const std::string& line : lines)
      EXPECT_TRUE(WaitFor([&] { return Has(After(log(), from), line); }, 30s,
                          "the probe to print " + line + " after " + from, ScreenAndLog(x, &program)))
          << program.Log();
  };
  printedAfter("iconic 0\n", {"WM_SIZE 1 0 0\n", "client 0 0 ", "iconic 1\n"}, "drawable 1 1\n");

  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = w->id;
  e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // from a pager or task bar
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
  printedAfter("iconic 1\n", {"WM_SIZE 0 640 480\n", "client 640 480 ", "iconic 0\n"}, "drawable 640 480\n");
  EXPECT_TRUE(WaitFor(shown, 60s, "the probe's picture back in its window", ScreenAndLog(x, &program)));
  EXPECT_TRUE(program.Running()) << program.Log();
}

}  // namespace
