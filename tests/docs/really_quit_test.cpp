// The "Really quit?" sample driven with real X input on desktops of the test's own, with
// and without a window manager: the close request, Alt+F4 and Escape each ask; No keeps the
// program and its window, Yes ends it with 0.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

// The question's box appears and is answered with `key`; false when it did not appear.
bool Answer(XSession& x, const char* key) {
  const std::optional<WindowInfo> box = x.WaitClient("Quit", 20s);
  if (!box) return false;
  // Keys go where the focus is: the box takes it (or the window manager gives it).
  const auto end = std::chrono::steady_clock::now() + 10s;
  Window focus = 0;
  int revert = 0;
  do {
    XGetInputFocus(x.display(), &focus, &revert);
    if (focus == box->id) break;
    Sleep(20ms);
  } while (std::chrono::steady_clock::now() < end);
  x.Tap(key);
  return true;
}

TEST(ReallyQuitSample, CloseAndEscapeAskAndOnlyYesEndsTheProgram) {
  const char* program = std::getenv("VELVIK_REALLY_QUIT");
  ASSERT_TRUE(program) << "VELVIK_REALLY_QUIT is not set";
  for (const char* wm : {"", "openbox"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess sample({program}, ::testing::TempDir(), desktop.display());
    const std::optional<WindowInfo> w = x.WaitClient("Really quit", 30s);
    ASSERT_TRUE(w) << sample.Log();

    // The close button's request, answered No: the program and its window stay.
    x.RequestClose(w->id);
    ASSERT_TRUE(Answer(x, "n")) << "no question on close\n" << sample.Log();
    ASSERT_TRUE(x.WaitNoWindow("Quit", 10s));
    EXPECT_FALSE(sample.WaitExit(1s)) << sample.Log();
    EXPECT_TRUE(x.WaitClient("Really quit", 1s));

    // Alt+F4 in the window (the window manager's, or the window's own without one): the same.
    x.Focus(w->id);
    x.MovePointer(w->x + 50, w->y + 50);
    x.Key("Alt_L", true);
    x.Tap("F4");
    x.Key("Alt_L", false);
    ASSERT_TRUE(Answer(x, "n")) << "no question on Alt+F4\n" << sample.Log();
    ASSERT_TRUE(x.WaitNoWindow("Quit", 10s));
    EXPECT_FALSE(sample.WaitExit(1s)) << sample.Log();

    // Escape in the window asks too; Yes ends the program.
    x.Focus(w->id);
    x.Tap("Escape");
    ASSERT_TRUE(Answer(x, "y")) << "no question on Escape\n" << sample.Log();
    const std::optional<int> status = sample.WaitExit(20s);
    ASSERT_TRUE(status) << sample.Log();
    EXPECT_EQ(*status, 0) << sample.Log();
  }
}

}  // namespace
