// The "Really quit?" sample driven with real X input on desktops of the test's own, with
// and without a window manager: the close request, Alt+F4 and Escape each ask; No keeps the
// program and its window, Yes ends it with 0. With VELVIK_E2E_WINE_RUN set, the program is the
// Windows build of the same source, run under Wine, and the box is Wine's own.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

// The question's box appears, takes the keyboard and is answered with `key`. Wine without a
// window manager leaves X's focus where it was, on the program's `window` or PointerRoot
// (the keys go to the window under the pointer, so the pointer is put on the box, as such a
// desktop's user does), and hands the program's keys to the box.
::testing::AssertionResult Answer(XSession& x, const char* key, Window window) {
  const std::optional<WindowInfo> box = x.WaitClient("Quit", 20s);
  if (!box) return ::testing::AssertionFailure() << "no box";
  const bool wine = std::getenv("VELVIK_E2E_WINE_RUN") != nullptr;
  if (wine) x.MovePointer(box->x + box->width / 2, box->y + box->height / 2);
  const auto wineHasKeys = [&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    return focus == PointerRoot || x.HasFocus(window);
  };
  ::testing::AssertionResult focused = WaitFor([&] { return x.HasFocus(box->id) || (wine && wineHasKeys()); }, 20s,
                                               "the box to take the keyboard");
  if (!focused) return focused;
  x.Tap(key);
  return ::testing::AssertionSuccess();
}

TEST(ReallyQuitSample, CloseAndEscapeAskAndOnlyYesEndsTheProgram) {
  const char* program = std::getenv("VELVIK_REALLY_QUIT");
  ASSERT_TRUE(program) << "VELVIK_REALLY_QUIT is not set";
  std::vector<std::string> command = {program};
  if (const char* wine = std::getenv("VELVIK_E2E_WINE_RUN")) command.insert(command.begin(), wine);
  for (const char* wm : {"", "openbox"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    DemoProcess sample(command, ::testing::TempDir(), desktop.display());
    const std::optional<WindowInfo> w = x.WaitClient("Really quit", 30s);
    ASSERT_TRUE(w) << sample.Log();

    // The close button's request, answered No: the program and its window stay.
    x.RequestClose(w->id);
    ASSERT_TRUE(Answer(x, "n", w->id)) << " (the question on close)\n" << sample.Log();
    ASSERT_TRUE(x.WaitNoWindow("Quit", 10s));
    EXPECT_FALSE(sample.WaitExit(1s)) << sample.Log();
    EXPECT_TRUE(x.WaitClient("Really quit", 1s));

    // Alt+F4 in the window (the window manager's, or the window's own without one): the same.
    x.Focus(w->id);
    x.MovePointer(w->x + 50, w->y + 50);
    x.Key("Alt_L", true);
    x.Tap("F4");
    x.Key("Alt_L", false);
    ASSERT_TRUE(Answer(x, "n", w->id)) << " (the question on Alt+F4)\n" << sample.Log();
    ASSERT_TRUE(x.WaitNoWindow("Quit", 10s));
    EXPECT_FALSE(sample.WaitExit(1s)) << sample.Log();

    // Escape in the window asks too; Yes ends the program.
    x.Focus(w->id);
    x.Tap("Escape");
    ASSERT_TRUE(Answer(x, "y", w->id)) << " (the question on Escape)\n" << sample.Log();
    const std::optional<int> status = sample.WaitExit(20s);
    ASSERT_TRUE(status) << sample.Log();
    EXPECT_EQ(*status, 0) << sample.Log();
  }
}

}  // namespace
