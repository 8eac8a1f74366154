// The view-control rules driven by real mouse messages through the main window's
// procedure, and SetGLMouseMove's four axis arrangements.
#include "velvik/window/view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/gl_recorder.h"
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
  void TearDown() override {
    glrec::Stop();
    ResetViewState();
  }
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
  RightUp(0, -6);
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

// Column-major 4 x 4 products in double.
using M4 = std::vector<double>;
M4 Identity() {
  M4 m(16, 0.0);
  m[0] = m[5] = m[10] = m[15] = 1;
  return m;
}
M4 Mul(const M4& a, const M4& b) {
  M4 r(16, 0.0);
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
  return r;
}
M4 Translate(double x, double y, double z) {
  M4 m = Identity();
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}
// Rotation by deg about a unit axis (x, y, z), counter-clockwise seen from the axis tip.
M4 Rotate(double deg, double x, double y, double z) {
  const double a = deg * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
  M4 m = Identity();
  m[0] = t * x * x + c, m[4] = t * x * y - s * z, m[8] = t * x * z + s * y;
  m[1] = t * x * y + s * z, m[5] = t * y * y + c, m[9] = t * y * z - s * x;
  m[2] = t * x * z - s * y, m[6] = t * y * z + s * x, m[10] = t * z * z + c;
  return m;
}

TEST_F(ViewTest, SetGLMouseMoveArrangements) {
  XRot = 30;
  YRot = -45;
  Depth = 7;
  XRot2 = 99;  // the second accumulators are never applied
  const struct {
    std::int32_t xyz;
    TGLVertex my;
    M4 expected;
    std::vector<std::string> trace;
  } cases[] = {
      {GL_M0, {0, 0, -7}, Mul(Mul(Translate(0, 0, -7), Rotate(30, 1, 0, 0)), Rotate(-45, 0, 1, 0)),
       {"glTranslatef(0, 0, -7)", "glRotatef(30, 1, 0, 0)", "glRotatef(-45, 0, 1, 0)"}},
      {GL_MX, {0, -7, 0}, Mul(Mul(Translate(0, -7, 0), Rotate(30, 1, 0, 0)), Rotate(-45, 0, 0, 1)),
       {"glTranslatef(0, -7, 0)", "glRotatef(30, 1, 0, 0)", "glRotatef(-45, 0, 0, 1)"}},
      {GL_MY, {-7, 0, 0}, Mul(Mul(Translate(-7, 0, 0), Rotate(30, 0, 0, -1)), Rotate(-45, 0, 1, 0)),
       {"glTranslatef(-7, 0, 0)", "glRotatef(30, 0, 0, -1)", "glRotatef(-45, 0, 1, 0)"}},
      {GL_MZ, {0, 0, -7}, Mul(Mul(Translate(0, 0, -7), Rotate(30, 0, 1, 0)), Rotate(-45, 1, 0, 0)),
       {"glTranslatef(0, 0, -7)", "glRotatef(30, 0, 1, 0)", "glRotatef(-45, 1, 0, 0)"}},
  };
  glMatrixMode(GL_MODELVIEW);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "XYZ " << c.xyz);
    My = {1, 2, 3};
    glLoadIdentity();
    glrec::Start();
    SetGLMouseMove(c.xyz, 2 + c.xyz);
    glrec::Stop();
    EXPECT_EQ(MSpeed, 2 + c.xyz);
    EXPECT_EQ(glrec::Trace(), c.trace);
    EXPECT_EQ(My.X, c.my.X);
    EXPECT_EQ(My.Y, c.my.Y);
    EXPECT_EQ(My.Z, c.my.Z);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], c.expected[i], 1e-5) << i;
  }

  // Any other arrangement only sets the speed.
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  GLfloat before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  My = {1, 2, 3};
  for (std::int32_t xyz : {4, -1}) {
    glrec::Start();
    SetGLMouseMove(xyz, -5);
    glrec::Stop();
    EXPECT_TRUE(glrec::Calls().empty());
    EXPECT_EQ(MSpeed, -5);
  }
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
  EXPECT_EQ(My.X, 1.0f);
  EXPECT_EQ(My.Y, 2.0f);
  EXPECT_EQ(My.Z, 3.0f);
  glLoadIdentity();
}

}  // namespace
