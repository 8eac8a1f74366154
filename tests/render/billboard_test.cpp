// Billboard brackets: the matrix they load, the scale switch, and the matrix they leave.
#include "velvik/render/billboard.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/render/trace_util.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/window_fixture.h"
#include "velvik/render/projection.h"

namespace {

using namespace velvik;
using render_test::Line;

struct Matrix {
  GLfloat m[16];
};

Matrix Modelview() {
  Matrix r;
  glGetFloatv(GL_MODELVIEW_MATRIX, r.m);
  return r;
}

class BillboardTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override {
    glrec::Stop();
    glLoadIdentity();
    LockViewModelScale = false;
  }
};

TEST_F(BillboardTest, IdentityFrameCallOrder) {
  LockViewModelScale = false;
  glrec::Start();
  LockViewModelBegin(1, 2, 3);
  glrec::Stop();
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{
                                "glPushMatrix()", Line("glTranslatef", {1, 2, 3}), "glPushMatrix()",
                                Line("glGetFloatv", {GL_MODELVIEW_MATRIX}),
                                Line("glLoadMatrixf", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}),
                            }));
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 3);
  glrec::Start();
  LockViewModelEnd();
  glrec::Stop();
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{"glPopMatrix()", "glPopMatrix()"}));
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
}

// Under rotation R, translation t and uniform scale s the billboard's frame is unrotated and
// unscaled, centred where P is drawn: t + s R P. The bracket leaves the matrix bit-for-bit.
TEST_F(BillboardTest, DiscardsRotationAndScaleKeepsPosition) {
  LockViewModelScale = false;
  const struct {
    float angle, ax, ay, az, tx, ty, tz, s;
  } cases[] = {
      {0, 0, 0, 1, 0, 0, 0, 1},
      {33, 1, 2, 3, 0.5f, -7, -20, 1},
      {-120, 0, 1, 0, 3, 4, 5, 2.5f},
      {90, 1, 0, 0, 0.1f, 0.2f, 0.3f, 0.3f},
  };
  const float P[3] = {1.25f, -2, 3.5f};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " scale " << c.s);
    glLoadIdentity();
    glTranslatef(c.tx, c.ty, c.tz);
    glRotatef(c.angle, c.ax, c.ay, c.az);
    glScalef(c.s, c.s, c.s);
    const Matrix before = Modelview();
    // Where P is drawn, from the matrix as read back, in double.
    double at[3];
    for (int r = 0; r < 3; ++r)
      at[r] = double(before.m[r]) * P[0] + double(before.m[4 + r]) * P[1] +
              double(before.m[8 + r]) * P[2] + before.m[12 + r];

    LockViewModelBegin(P[0], P[1], P[2]);
    const Matrix inside = Modelview();
    LockViewModelEnd();
    const Matrix after = Modelview();

    EXPECT_EQ(std::memcmp(before.m, after.m, sizeof before.m), 0);
    for (int col = 0; col < 3; ++col)
      for (int r = 0; r < 4; ++r) EXPECT_EQ(inside.m[4 * col + r], col == r ? 1.0f : 0.0f);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(inside.m[12 + r], at[r], 1e-5 * (1 + std::abs(at[r])));
    EXPECT_EQ(inside.m[15], 1.0f);
  }
}

// While LockViewModelScale is on, a unit quad comes out one tenth the size.
TEST_F(BillboardTest, TenthScaleUntilScaleOff) {
  OpenGL_I2D(1, 0, 0, 0);  // 200 pixels per unit across an 800-pixel window
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glRotatef(40, 0, 0, 1);  // discarded by the bracket
  auto litWidth = [] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    LockViewModelBegin(0, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    LockViewModelEnd();
    const auto row = velvik_test::ReadPixels(0, 300, 800, 1);
    int lit = 0;
    for (size_t i = 0; i < row.size(); i += 4) lit += row[i] > 128;
    return lit;
  };
  LockViewModelScale = true;
  const int scaled = litWidth();
  LockViewModelScaleOff();
  EXPECT_FALSE(LockViewModelScale);
  const int full = litWidth();
  EXPECT_EQ(full, 400);
  EXPECT_EQ(scaled, 40);

  LockViewModelScale = true;
  glrec::Start();
  LockViewModelBegin(0, 0, 0);
  LockViewModelEnd();
  glrec::Stop();
  EXPECT_EQ(render_test::CallsNamed("glScalef").size(), 1u);
  EXPECT_EQ(glrec::Trace()[5], Line("glScalef", {0.1f, 0.1f, 0.1f}));
  OpenGL_Init(100, 0, 0, 0, 0);
}

}  // namespace
