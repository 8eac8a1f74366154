// Mouse-look mode in a real X server: the rule reads the real cursor, pulls it back to the
// window's centre and turns the view, but only while the main window has the focus.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/window_fixture.h"
#include "tests/support/x_input.h"
#include "tests/window/view_messages.h"
#include "velvik/velvik.h"

namespace {

using namespace velvik;
using namespace view_test;
using velvik_test::PumpUntil;
using velvik_test::Xdo;

POINT Cursor() {
  POINT p = {-1, -1};
  EXPECT_TRUE(GetCursorPos(&p));
  return p;
}

class MouseLookTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    ResetViewState();
    // Without a window manager the keyboard focus follows the pointer.
    Xdo("mousemove --sync 200 200");
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == HWindow; }));
    PumpUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); });
    MouseFree = true;
    MSpeed = 2;
  }
  void TearDown() override { ResetViewState(); }

  // Puts the cursor at (x, y) on the screen and lets the rule see one move.
  static void LookFrom(int x, int y) {
    ASSERT_TRUE(SetCursorPos(x, y));
    Move(5, 5);
  }
};

TEST_F(MouseLookTest, OffsetTurnsTheViewAndTheCursorReturns) {
  ASSERT_EQ(Width, 800);
  ASSERT_EQ(Height, 600);
  LookFrom(500, 300);  // 100 pixels right of (400, 300)
  EXPECT_EQ(MPos.x, 500);
  EXPECT_EQ(MPos.y, 300);
  EXPECT_EQ(XRot, 2.0f);
  EXPECT_EQ(XRot2, 2.0f);
  EXPECT_EQ(YRot, 0.0f);
  const POINT back = Cursor();
  EXPECT_EQ(back.x, 400);
  EXPECT_EQ(back.y, 300);
  EXPECT_EQ(SetOMX, 5);

  LookFrom(337, 253);  // 63 left, 47 up: YRot := YRot - ((300 - 253) / 100) * 2
  EXPECT_EQ(XRot, static_cast<float>(2.0 + (337.0 - 400) / 100 * 2));
  EXPECT_EQ(YRot, static_cast<float>(-((300.0 - 253) / 100 * 2)));
  EXPECT_EQ(YRot2, YRot);

  // The cursor already at the point: no change.
  const float x = XRot, y = YRot;
  LookFrom(400, 300);
  EXPECT_EQ(XRot, x);
  EXPECT_EQ(YRot, y);
}

TEST_F(MouseLookTest, VerticalLimits) {
  YRot2 = 10;  // the second accumulator has its own value but the same limit
  for (int i = 0; i < 20; ++i) LookFrom(400, 550);  // +5 each time
  EXPECT_EQ(YRot, 60.0f);
  EXPECT_EQ(YRot2, 60.0f);
  for (int i = 0; i < 40; ++i) LookFrom(400, 50);  // -5 each time
  EXPECT_EQ(YRot, -60.0f);
  EXPECT_EQ(YRot2, -60.0f);
  EXPECT_EQ(XRot, 0.0f);
}

TEST_F(MouseLookTest, RightDragIsIgnoredLeftDragStillTurns) {
  ASSERT_TRUE(SetCursorPos(400, 300));
  RightDown(100, 100);
  Move(100, 200);
  RightUp(100, 200);
  EXPECT_EQ(Depth, 0.0f);
  EXPECT_EQ(Depth2, 0.0f);
  LeftDown(100, 100);
  Move(110, 100);
  LeftUp(110, 100);
  EXPECT_EQ(YRot, 10.0f);
}

TEST_F(MouseLookTest, NothingWhileAnotherWindowHasTheFocus) {
  // A second top-level window beside the main one takes the keyboard focus.
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ViewLookOther";
  RegisterClassA(&wc);
  const HWND other = CreateWindowExA(0, "ViewLookOther", "view look other", WS_POPUP | WS_VISIBLE,
                                     900, 100, 200, 200, 0, 0, wc.hInstance, nullptr);
  ASSERT_NE(other, static_cast<HWND>(0));
  Xdo("mousemove --sync 1000 200");
  Xdo("search --sync --name 'view look other' windowfocus --sync");
  ASSERT_TRUE(PumpUntil([other] { return GetForegroundWindow() == other; }));

  MouseFree = true;  // a key release on the way would have cleared it
  MPos = {-7, -7};
  ASSERT_TRUE(SetCursorPos(1000, 250));
  Move(5, 5);
  EXPECT_EQ(MPos.x, -7);  // the cursor was not read...
  EXPECT_EQ(MPos.y, -7);
  const POINT p = Cursor();  // ...nor moved
  EXPECT_EQ(p.x, 1000);
  EXPECT_EQ(p.y, 250);
  EXPECT_EQ(XRot, 0.0f);
  EXPECT_EQ(YRot, 0.0f);
  EXPECT_EQ(SetOMX, 5);

  // Back on the main window, the same move turns the view.
  MouseFree = false;
  DestroyWindow(other);
  Xdo("mousemove --sync 200 200");
  Xdo("search --sync --name 'velvik test' windowfocus --sync");
  ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == HWindow; }));
  PumpUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); });
  MouseFree = true;
  LookFrom(450, 300);
  EXPECT_EQ(MPos.x, 450);
  EXPECT_EQ(XRot, 1.0f);
}

}  // namespace
