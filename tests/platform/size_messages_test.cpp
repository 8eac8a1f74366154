// WM_SIZE, the same on both systems: a new pop-up or child window is told its client size
// before CreateWindowExA returns, an overlapped one before its first ShowWindow returns;
// MoveWindow tells a new size before it returns and says nothing when the size stays.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

// Every WM_CREATE and WM_SIZE, as "create" and "size KIND W H".
std::vector<std::string> seen;

LRESULT Logged(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CREATE) seen.push_back("create");
  if (m == WM_SIZE)
    seen.push_back("size " + std::to_string(wp) + " " + std::to_string(LOWORD(lp)) + " " +
                   std::to_string(HIWORD(lp)));
  return DefWindowProcA(w, m, wp, lp);
}

using Seen = std::vector<std::string>;

TEST(SizeMessages, ANewOrMovedWindowIsToldItsClientSizeAtOnceAndOnlyWhenItChanges) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Logged;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "size messages test";
  ASSERT_NE(RegisterClassA(&wc), 0);

  const DWORD framed = WS_OVERLAPPEDWINDOW;
  RECT outer = {0, 0, 200, 150};
  ASSERT_TRUE(AdjustWindowRectEx(&outer, framed, FALSE, 0));
  seen.clear();
  const HWND top = CreateWindowExA(0, "size messages test", "sizes", framed, 40, 40, outer.right - outer.left,
                                   outer.bottom - outer.top, 0, 0, wc.hInstance, nullptr);
  ASSERT_TRUE(top);
  EXPECT_EQ(seen, Seen{"create"}) << "an overlapped window, not shown yet";
  RECT client;
  ASSERT_TRUE(GetClientRect(top, &client));
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);

  seen.clear();
  const HWND popup = CreateWindowExA(0, "size messages test", "popup", WS_POPUP, 0, 0, 120, 90, 0, 0, wc.hInstance,
                                     nullptr);
  ASSERT_TRUE(popup);
  EXPECT_EQ(seen, (Seen{"create", "size 0 120 90"})) << "a pop-up window";
  DestroyWindow(popup);

  seen.clear();
  const HWND child = CreateWindowExA(0, "size messages test", "child", WS_CHILD | WS_VISIBLE, 5, 5, 30, 20, top, 0,
                                     wc.hInstance, nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(seen, (Seen{"create", "size 0 30 20"})) << "a child window";

  // Moved only, then resized: one WM_SIZE, sent before MoveWindow returns.
  seen.clear();
  ASSERT_TRUE(MoveWindow(child, 9, 9, 30, 20, TRUE));
  EXPECT_EQ(seen, Seen{}) << "moved, same size";
  ASSERT_TRUE(MoveWindow(child, 9, 9, 44, 33, TRUE));
  EXPECT_EQ(seen, Seen{"size 0 44 33"}) << "resized child";

  // Shown: told its size before ShowWindow returns; its messages handled after that, any
  // WM_SIZE it is sent says the same size.
  seen.clear();
  ShowWindow(top, SW_SHOWNORMAL);
  EXPECT_EQ(seen, Seen{"size 0 200 150"}) << "the overlapped window shown";
  seen.clear();
  UpdateWindow(top);
  MSG m;
  for (int i = 0; i < 50; ++i)
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  for (const std::string& s : seen) EXPECT_EQ(s, "size 0 200 150") << "shown";
  ASSERT_TRUE(GetClientRect(top, &client));
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);
  DestroyWindow(top);
}

}  // namespace
