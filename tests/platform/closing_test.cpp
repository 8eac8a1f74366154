// Closing, the same on both systems: the close command (WM_SYSCOMMAND with SC_CLOSE)
// becomes WM_CLOSE by default processing, whose default destroys the window; and a
// message box asked for while WM_QUIT waits returns at once, leaving WM_QUIT queued.
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

std::vector<UINT> seen;

LRESULT Logged(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SYSCOMMAND || m == WM_CLOSE || m == WM_DESTROY) seen.push_back(m);
  return DefWindowProcA(w, m, wp, lp);
}

TEST(Closing, TheCloseCommandBecomesWmCloseWhoseDefaultDestroysTheWindow) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Logged;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "closing test";
  ASSERT_NE(RegisterClassA(&wc), 0);
  const HWND w = CreateWindowExA(0, "closing test", "closing", WS_POPUP, 0, 0, 100, 80, 0, 0, wc.hInstance, nullptr);
  ASSERT_TRUE(w);
  seen.clear();
  SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(w));
}

TEST(Closing, AMessageBoxWithWmQuitWaitingReturnsAtOnceAndLeavesWmQuit) {
  PostQuitMessage(3);
  EXPECT_EQ(MessageBoxA(0, "not shown", "Quit waits", MB_YESNO | MB_ICONQUESTION), IDOK);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

}  // namespace
