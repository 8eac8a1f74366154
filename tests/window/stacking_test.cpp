// SetWindowPos stacks top-level windows as `insertAfter` says and activates the window unless
// SWP_NOACTIVATE, as Win32 does, under a window manager (openbox) on an X server of the
// test's own, then without one: what the window manager reports (its stacking list,
// _NET_WM_STATE), the X server's stacking and where it has the keyboard focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/win32.h"
// Xlib's macros come after everything that could trip over them.
#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

PrivateDesktop* desktop = nullptr;

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND Make(const char* title) {
  WNDCLASSA c = {};
  c.lpfnWndProc = Proc;
  c.hInstance = GetModuleHandleA(nullptr);
  c.lpszClassName = "stacking";
  static const ATOM registered = RegisterClassA(&c);
  if (!registered) return nullptr;
  HWND w = CreateWindowExA(0, "stacking", title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 300, 200, nullptr, nullptr,
                           c.hInstance, nullptr);
  ShowWindow(w, SW_SHOW);
  return w;
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Waits, pumping the program's messages, until `condition` holds.
template <typename Condition>
::testing::AssertionResult Holds(Condition condition, const char* what) {
  return WaitFor(
      [&] {
        Pump();
        return condition();
      },
      30s, what);
}

// True when the window manager stacks `upper` above `lower`.
bool Over(XSession& x, Window upper, Window lower) {
  const std::vector<Window> order = x.Stacking();
  const auto u = std::find(order.begin(), order.end(), upper), l = std::find(order.begin(), order.end(), lower);
  return u != order.end() && l != order.end() && u > l;
}

bool StaysAbove(XSession& x, Window w) {
  const std::vector<std::string> state = x.NetWmState(w);
  return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end();
}

TEST(Stacking, SetWindowPosStacksAsInsertAfterSaysAndActivatesUnlessAskedNotTo) {
  XSession x(desktop->display());
  HWND a = Make("stacking A");
  HWND b = Make("stacking B");
  ASSERT_TRUE(a && b);
  const std::optional<WindowInfo> wa = x.WaitClient("stacking A"), wb = x.WaitClient("stacking B");
  ASSERT_TRUE(wa && wb);
  const DWORD still = SWP_NOMOVE | SWP_NOSIZE;
  // Each step: the call, and what then holds (the stacking, where the keyboard is).
  ASSERT_TRUE(Holds([&] { return x.HasFocus(wb->id) && Over(x, wb->id, wa->id); }, "B, shown last, active on top"));

  ASSERT_TRUE(SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, still));
  EXPECT_TRUE(Holds([&] { return Over(x, wa->id, wb->id) && x.HasFocus(wa->id) && GetForegroundWindow() == a; },
                    "A on top and active"));

  ASSERT_TRUE(SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return Over(x, wb->id, wa->id); }, "B on top"));
  EXPECT_TRUE(x.HasFocus(wa->id)) << "SWP_NOACTIVATE: the keyboard stays with A";

  ASSERT_TRUE(SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return Over(x, wa->id, wb->id); }, "B at the bottom"));

  ASSERT_TRUE(SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  ASSERT_TRUE(Holds([&] { return Over(x, wb->id, wa->id); }, "B on top again"));
  ASSERT_TRUE(SetWindowPos(b, a, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return Over(x, wa->id, wb->id); }, "B just below A"));

  // Topmost: above the others for good, also when another is activated.
  ASSERT_TRUE(SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return StaysAbove(x, wa->id); }, "A above the others for good"));
  EXPECT_TRUE(GetWindowLongPtrA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  ASSERT_TRUE(SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, still));
  EXPECT_TRUE(Holds([&] { return x.HasFocus(wb->id); }, "B active"));
  EXPECT_TRUE(Over(x, wa->id, wb->id)) << "the topmost window stays above the active one";
  ASSERT_TRUE(SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return !StaysAbove(x, wa->id); }, "A no longer above the others"));
  EXPECT_FALSE(GetWindowLongPtrA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // SWP_NOZORDER alone: the window is activated, as Win32 does; stacked, it comes on top.
  ASSERT_TRUE(SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, still | SWP_NOZORDER));
  EXPECT_TRUE(Holds([&] { return x.HasFocus(wa->id) && Over(x, wa->id, wb->id); }, "A active on top"));

  DestroyWindow(a);
  DestroyWindow(b);
}

// X alone has no layer for windows kept above the others: the layer keeps the program's
// topmost windows over its others itself, as Win32 does. Runs after the test above, with its
// window manager gone.
TEST(Stacking, WithoutAWindowManagerTopmostWindowsStayAboveTheOthers) {
  ASSERT_TRUE(desktop->KillWindowManager());
  XSession x(desktop->display());
  // Stacked as the X server has them: the root's mapped children, from the bottom up.
  const auto over = [&](Window upper, Window lower) {
    const std::vector<WindowInfo> order = x.TopWindows();
    const auto at = [&](Window w) {
      return std::find_if(order.begin(), order.end(), [&](const WindowInfo& i) { return i.id == w; });
    };
    return at(upper) != order.end() && at(lower) != order.end() && at(upper) > at(lower);
  };
  const DWORD still = SWP_NOMOVE | SWP_NOSIZE;
  HWND c = Make("stacking C");
  ASSERT_TRUE(c);
  const std::optional<WindowInfo> wc = x.WaitClient("stacking C");
  ASSERT_TRUE(wc);
  ASSERT_TRUE(SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  HWND d = Make("stacking D");
  ASSERT_TRUE(d);
  const std::optional<WindowInfo> wd = x.WaitClient("stacking D");
  ASSERT_TRUE(wd);
  EXPECT_TRUE(Holds([&] { return over(wc->id, wd->id); }, "C, topmost, above D shown after it"));

  ASSERT_TRUE(SetWindowPos(d, HWND_TOP, 0, 0, 0, 0, still));
  EXPECT_TRUE(Holds([&] { return x.HasFocus(wd->id); }, "D active"));
  EXPECT_TRUE(over(wc->id, wd->id)) << "the topmost window stays above the active one";

  // No longer topmost: the next window raised comes over it.
  ASSERT_TRUE(SetWindowPos(c, HWND_NOTOPMOST, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  ASSERT_TRUE(SetWindowPos(d, HWND_TOP, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return over(wd->id, wc->id); }, "D over C"));
  // Topmost again: on top at once.
  ASSERT_TRUE(SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, still | SWP_NOACTIVATE));
  EXPECT_TRUE(Holds([&] { return over(wc->id, wd->id); }, "C back on top"));

  DestroyWindow(c);
  DestroyWindow(d);
}

}  // namespace

// The program talks to an X server of its own, with openbox, started before anything opens a
// display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  PrivateDesktop own(DesktopOptions(1024, 768, "openbox"));
  if (own.display().empty()) {
    std::fprintf(stderr, "no X server: %s\n", own.error().c_str());
    return 1;
  }
  desktop = &own;
  setenv("DISPLAY", own.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("VELVIK_XVFB_DISPLAY_FILE");
  return RUN_ALL_TESTS();
}
