// WM_SIZE and WM_MOVE, the same on both systems: a new pop-up or child window is told its
// client size and place before CreateWindowExA returns, an overlapped one before its first
// ShowWindow returns; MoveWindow tells a new place, then a new size, before it returns, and
// says nothing of what stayed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

// Every WM_CREATE, WM_SIZE and WM_MOVE, as "create", "size KIND W H" and "move X Y".
std::vector<std::string> seen;

LRESULT Logged(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CREATE) seen.push_back("create");
  if (m == WM_SIZE)
    seen.push_back("size " + std::to_string(wp) + " " + std::to_string(LOWORD(lp)) + " " +
                   std::to_string(HIWORD(lp)));
  if (m == WM_MOVE)
    seen.push_back("move " + std::to_string(static_cast<short>(LOWORD(lp))) + " " +
                   std::to_string(static_cast<short>(HIWORD(lp))));
  return DefWindowProcA(w, m, wp, lp);
}

using Seen = std::vector<std::string>;

TEST(SizeMessages, ANewOrMovedWindowIsToldItsClientSizeAndPlaceAtOnceAndOnlyWhenTheyChange) {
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
  EXPECT_EQ(seen, (Seen{"create", "size 0 120 90", "move 0 0"})) << "a pop-up window";
  DestroyWindow(popup);

  seen.clear();
  const HWND child = CreateWindowExA(0, "size messages test", "child", WS_CHILD | WS_VISIBLE, 5, 5, 30, 20, top, 0,
                                     wc.hInstance, nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(seen, (Seen{"create", "size 0 30 20", "move 5 5"})) << "a child window (its place in the parent)";

  // Moved only, resized only, both, neither: each change told once, before MoveWindow
  // returns, the place first.
  struct Move {
    int x, y, w, h;
    Seen told;
  };
  const Move moves[] = {
      {9, 9, 30, 20, {"move 9 9"}},
      {9, 9, 44, 33, {"size 0 44 33"}},
      {12, 14, 50, 40, {"move 12 14", "size 0 50 40"}},
      {12, 14, 50, 40, {}},
  };
  for (const Move& mv : moves) {
    seen.clear();
    ASSERT_TRUE(MoveWindow(child, mv.x, mv.y, mv.w, mv.h, TRUE));
    EXPECT_EQ(seen, mv.told) << "child moved to " << mv.x << "," << mv.y << " " << mv.w << "x" << mv.h;
  }

  // Shown: told its size before ShowWindow returns; its messages handled after that, any
  // WM_SIZE it is sent says the same size.
  seen.clear();
  ShowWindow(top, SW_SHOWNORMAL);
  POINT origin = {0, 0};
  ASSERT_TRUE(ClientToScreen(top, &origin));
  const std::string place = "move " + std::to_string(origin.x) + " " + std::to_string(origin.y);
  EXPECT_EQ(seen, (Seen{"size 0 200 150", place})) << "the overlapped window shown";
  seen.clear();
  UpdateWindow(top);
  MSG m;
  for (int i = 0; i < 50; ++i)
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  // Its place may change as the desktop frames it: the last WM_MOVE says where it is now.
  std::string lastPlace;
  for (const std::string& s : seen) {
    if (s.rfind("move ", 0) == 0) lastPlace = s;
    else EXPECT_EQ(s, "size 0 200 150") << "shown";
  }
  origin = {0, 0};
  ASSERT_TRUE(ClientToScreen(top, &origin));
  if (!lastPlace.empty()) {
    EXPECT_EQ(lastPlace, "move " + std::to_string(origin.x) + " " + std::to_string(origin.y));
  }
  ASSERT_TRUE(GetClientRect(top, &client));
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);
  DestroyWindow(top);
}

}  // namespace
