// The view-control rules driven by real mouse messages through the main window's
// procedure. (SetGLMouseMove's arrangements: view_matrix_test.cpp.)
#include "velvik/window/view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/window_fixture.h"
#include "tests/window/view_messages.h"
#include "velvik/window/state.h"
#include "velvik/window/wndproc.h"

namespace {

using namespace velvik;
using namespace view_test;

// The sensitivity as the process started, before any SetGLMouseMove.
const std::int32_t kInitialMSpeed = MSpeed;

class ViewTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    ResetViewState();
  }
  void TearDown() override { ResetViewState(); }
};

// Adds a change computed in double to a 32-bit float, as the rules do.
float Plus(float base, double change) { return static_cast<float>(static_cast<double>(base) + change); }

TEST_F(ViewTest, SpeedIsZeroBeforeTheFirstSetGLMouseMove) {
  EXPECT_EQ(kInitialMSpeed, 0);
  LeftDown(100, 100);
  Move(150, 170);
  LeftUp(150, 170);
  RightDown(10, 10);
  Move(10, 90);
  RightUp(10, 90);
  EXPECT_EQ(XRot, 0.0f);
  EXPECT_EQ(YRot, 0.0f);
  EXPECT_EQ(Depth, 0.0f);
  EXPECT_EQ(SetOMX, 10);
  EXPECT_EQ(SetOMY, 90);
}

TEST_F(ViewTest, LeftDragRotatesAndReleaseClearsTheAnchor) {
  MSpeed = 2;
  LeftDown(100, 120);
  EXPECT_TRUE(LeftMouseDown);
  EXPECT_TRUE(LeftMouseDown2);
  EXPECT_EQ(GetCapture(), HWindow);
  EXPECT_EQ(SetMX, 100);
  EXPECT_EQ(SetMY, 120);

  Move(110, 120);  // 10 pixels right: YRot
  EXPECT_EQ(YRot, 10.0f);
  EXPECT_EQ(YRot2, 10.0f);
  EXPECT_EQ(XRot, 0.0f);
  Move(110, 130);  // 10 pixels down: XRot
  EXPECT_EQ(XRot, 10.0f);
  EXPECT_EQ(XRot2, 10.0f);
  EXPECT_EQ(XCoord, 110);
  EXPECT_EQ(YCoord, 130);
  EXPECT_EQ(SetOMX, 110);
  EXPECT_EQ(SetOMY, 130);
  EXPECT_EQ(SetMX, 100);  // the press position, not the latest
  EXPECT_EQ(Depth, 0.0f);

  LeftUp(110, 130);
  EXPECT_FALSE(LeftMouseDown);
  EXPECT_FALSE(LeftMouseDown2);
  EXPECT_EQ(GetCapture(), static_cast<HWND>(0));
  EXPECT_EQ(XCoord, 0);
  EXPECT_EQ(YCoord, 0);
  EXPECT_EQ(SetMX, 0);
  EXPECT_EQ(SetMY, 0);
  Move(300, 300);  // no button: only the pointer position changes
  EXPECT_EQ(XRot, 10.0f);
  EXPECT_EQ(YRot, 10.0f);
  EXPECT_EQ(SetOMX, 300);
}

// Each step's change, computed in double and stored as a 32-bit float.
TEST_F(ViewTest, DragArithmetic) {
  const struct {
    const char* name;
    std::int32_t speed;
    bool right;
    int dx, dy;
    float start;
    double expectedChange;  // on the rotated or moved quantity
  } cases[] = {
      {"3 pixels halve exactly", 1, false, 3, 0, 0, 1.5},
      {"odd pixels, speed 3", 3, false, 0, 7, 0, 10.5},
      {"negative speed reverses", -2, false, 10, 0, 0, -10},
      {"onto a non-representable start", 1, false, 1, 0, 0.1f, 0.5},
      {"right drag 50 down lowers Depth by 10", 2, true, 0, 50, 0, -10},
      {"right drag 50 up raises Depth by 10", 2, true, 0, -50, 0, 10},
      {"right drag tenths", 1, true, 0, 3, 0, -(3 / 10.0) * 1},
      {"right drag, negative speed", -3, true, 0, 7, 1.25f, -(7 / 10.0) * -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetViewState();
    MSpeed = c.speed;
    const int x0 = 200, y0 = 200;
    if (c.right) {
      Depth = Depth2 = c.start;
      RightDown(x0, y0);
      Move(x0 + c.dx, y0 + c.dy);
      EXPECT_EQ(Depth, Plus(c.start, c.expectedChange));
      EXPECT_EQ(Depth2, Depth);
      EXPECT_EQ(ZCoord, y0 + c.dy);
      EXPECT_EQ(XRot, 0.0f);
      EXPECT_EQ(YRot, 0.0f);
      RightUp(x0 + c.dx, y0 + c.dy);
      EXPECT_FALSE(RightMouseDown);
      EXPECT_FALSE(RightMouseDown2);
      EXPECT_EQ(ZCoord, y0 + c.dy);  // kept after release
    } else {
      XRot = XRot2 = YRot = YRot2 = c.start;
      LeftDown(x0, y0);
      Move(x0 + c.dx, y0 + c.dy);
      const float rotated = c.dx != 0 ? YRot : XRot;
      const float other = c.dx != 0 ? XRot : YRot;
      EXPECT_EQ(rotated, Plus(c.start, c.expectedChange));
      EXPECT_EQ(other, c.start);
      EXPECT_EQ(XRot2, XRot);
      EXPECT_EQ(YRot2, YRot);
      EXPECT_EQ(Depth, 0.0f);
      LeftUp(x0 + c.dx, y0 + c.dy);
    }
  }
}

// While captured, a pointer left of or above the client area arrives as a large unsigned
// value, and the view turns by the corresponding large step.
TEST_F(ViewTest, WraparoundWhileCaptured) {
  MSpeed = 1;
  LeftDown(5, 8);
  Move(-3, 8);  // arrives as 65533
  EXPECT_EQ(SetOMX, 65533);
  EXPECT_EQ(YRot, static_cast<float>((65533.0 - 5) / 2));
  Move(-3, -1);  // y arrives as 65535
  EXPECT_EQ(XRot, static_cast<float>((65535.0 - 8) / 2));
  LeftUp(-3, -1);

  RightDown(0, 4);
  Move(0, -6);  // 65530
  EXPECT_EQ(Depth, static_cast<float>(-(65530.0 - 4) / 10));
  // Released over the client area: a right-button release there asks for the context
  // menu, which over the title bar would be the window's system menu.
  RightUp(0, 4);
}

// The second accumulators take the same increments, whatever their own values.
TEST_F(ViewTest, SecondAccumulatorsFollowTheSameIncrements) {
  MSpeed = 2;
  XRot2 = 100;
  YRot2 = -7.5f;
  Depth2 = 3;
  LeftDown(0, 0);
  Move(4, 6);
  LeftUp(4, 6);
  RightDown(0, 0);
  Move(0, 25);
  RightUp(0, 25);
  EXPECT_EQ(XRot, 6.0f);
  EXPECT_EQ(YRot, 4.0f);
  EXPECT_EQ(Depth, -5.0f);
  EXPECT_EQ(XRot2, 106.0f);
  EXPECT_EQ(YRot2, -3.5f);
  EXPECT_EQ(Depth2, -2.0f);
}

// Both buttons: the left drag and the right drag each act on their own anchor.
TEST_F(ViewTest, BothButtonsTogether) {
  MSpeed = 1;
  LeftDown(10, 10);
  RightDown(10, 20);
  Move(14, 40);
  EXPECT_EQ(YRot, 2.0f);
  EXPECT_EQ(XRot, 15.0f);
  EXPECT_EQ(Depth, -2.0f);
  LeftUp(14, 40);
  RightUp(14, 40);
}

// Messages that go through the queue reach the rules as well as sent ones.
TEST_F(ViewTest, PostedMessagesThroughThePump) {
  MSpeed = 2;
  PostMessageA(HWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(50, 50));
  PostMessageA(HWindow, WM_MOUSEMOVE, MK_LBUTTON, At(60, 50));
  PostMessageA(HWindow, WM_LBUTTONUP, 0, At(60, 50));
  for (int i = 0; i < 10; ++i) SetGLMsg();
  EXPECT_EQ(YRot, 10.0f);
  EXPECT_FALSE(LeftMouseDown);
  EXPECT_EQ(SetMX, 0);
}


}  // namespace
