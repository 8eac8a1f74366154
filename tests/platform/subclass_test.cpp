// Subclassing, the same on both systems: SetWindowLongPtrA(GWLP_WNDPROC) puts a procedure
// in front of the window's own and returns that one, which CallWindowProcA passes messages
// on to; GWLP_USERDATA holds the program's own value.
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

constexpr UINT kPing = WM_USER + 1;  // answered by the class's procedure
constexpr UINT kSwallowed = WM_USER + 2;  // answered by the subclass alone

std::vector<UINT> classSaw, subclassSaw;
WNDPROC before = nullptr;

LRESULT ClassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kPing || m == kSwallowed) {
    classSaw.push_back(m);
    return 10 + static_cast<LRESULT>(wp);
  }
  return DefWindowProcA(w, m, wp, lp);
}

LRESULT Subclass(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kPing || m == kSwallowed) subclassSaw.push_back(m);
  if (m == kSwallowed) return 99;
  // What the window's own procedure answers, plus 1000: the subclass saw it pass.
  const LRESULT r = CallWindowProcA(before, w, m, wp, lp);
  return m == kPing ? r + 1000 : r;
}

TEST(Subclassing, EveryWindowTakesANewProcedureThatPassesMessagesOnAndKeepsUserData) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ClassProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "subclass test";
  ASSERT_NE(RegisterClassA(&wc), 0);
  const HWND top = CreateWindowExA(0, "subclass test", "top", WS_POPUP, 0, 0, 120, 90, 0, 0, wc.hInstance, nullptr);
  ASSERT_TRUE(top);
  const HWND child = CreateWindowExA(0, "subclass test", "child", WS_CHILD | WS_VISIBLE, 5, 5, 30, 20, top, 0,
                                     wc.hInstance, nullptr);
  ASSERT_TRUE(child);

  for (const HWND w : {top, child}) {
    SCOPED_TRACE(w == top ? "top-level window" : "child window");
    classSaw.clear();
    subclassSaw.clear();
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ClassProc));
    before = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    EXPECT_EQ(before, ClassProc);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));

    EXPECT_EQ(SendMessageA(w, kPing, 5, 0), 1015);
    EXPECT_EQ(SendMessageA(w, kSwallowed, 5, 0), 99);
    EXPECT_EQ(subclassSaw, (std::vector<UINT>{kPing, kSwallowed}));
    EXPECT_EQ(classSaw, std::vector<UINT>{kPing});

    // Posted messages go through the new procedure too.
    ASSERT_TRUE(PostMessageA(w, kPing, 7, 0));
    MSG m;
    LRESULT dispatched = 0;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
      const LRESULT r = DispatchMessageA(&m);
      if (m.message == kPing) dispatched = r;
    }
    EXPECT_EQ(dispatched, 1017);

    // Putting the old procedure back ends the subclassing.
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before)),
              reinterpret_cast<LONG_PTR>(Subclass));
    EXPECT_EQ(SendMessageA(w, kPing, 5, 0), 15);

    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 0);
    int data = 0;
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&data)), 0);
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, -2), reinterpret_cast<LONG_PTR>(&data));
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), -2);
  }
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(child));
}

}  // namespace
