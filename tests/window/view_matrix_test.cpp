// SetGLMouseMove's four axis arrangements: the calls it makes, the matrix they leave and
// the translation it records.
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

namespace {

using namespace velvik;
using namespace view_test;

// The fixture clears the shared mouse and view globals before and after each test, and stops the
// GL recorder so a test that ends early never leaves it running.
class ViewMatrixTest : public velvik_test::GLTest {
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

// Column-major 4 x 4 products in double.
using M4 = std::vector<double>;
M4 Identity() {
  M4 m(16, 0.0);
  m[0] = m[5] = m[10] = m[15] = 1;
  return m;
}
M4 Mul(const M4& a, const M4& b) {
  M4 r(16, 0.0);
  // Element (row, column) sits at 4 * column + row, so Mul(a, b) is a·b and applies b first, the
  // same order as glTranslatef followed by glRotatef on the current matrix.
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
  return r;
}
M4 Translate(double x, double y, double z) {
  M4 m = Identity();
  // The translation goes in the fourth column, elements 12 to 14.
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}
// Rotation by deg about a unit axis (x, y, z), counter-clockwise seen from the axis tip.
M4 Rotate(double deg, double x, double y, double z) {
  // Rotation about a unit axis with t = 1 - cos: for 90° about (0, 0, 1), c = 0 and s = 1, so m[1]
  // = 1 and m[4] = -1, and the x axis turns onto y.
  const double a = deg * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
  M4 m = Identity();
  m[0] = t * x * x + c, m[4] = t * x * y - s * z, m[8] = t * x * z + s * y;
  m[1] = t * x * y + s * z, m[5] = t * y * y + c, m[9] = t * y * z - s * x;
  m[2] = t * x * z - s * y, m[6] = t * y * z + s * x, m[10] = t * z * z + c;
  return m;
}

TEST_F(ViewMatrixTest, SetGLMouseMoveArrangements) {
  // The expected angles come from XRot and YRot, and the translation is Depth negated on the
  // arrangement's axis.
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
    // A nonzero My shows that each arrangement overwrites all three components.
    My = {1, 2, 3};
    // Starting from identity makes the matrix read back equal to the product of the recorded calls
    // alone.
    glLoadIdentity();
    glrec::Start();
    // A speed that differs per case proves MSpeed is stored on each call.
    SetGLMouseMove(c.xyz, 2 + c.xyz);
    glrec::Stop();
    EXPECT_EQ(MSpeed, 2 + c.xyz);
    EXPECT_EQ(glrec::Trace(), c.trace);
    EXPECT_EQ(My.X, c.my.X);
    EXPECT_EQ(My.Y, c.my.Y);
    EXPECT_EQ(My.Z, c.my.Z);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL keeps floats while the expectation is in double, hence the tolerance.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], c.expected[i], 1e-5) << i;
  }

  // Any other arrangement only sets the speed.
  glLoadIdentity();
  // A non-identity matrix shows up any load or reset that should not happen.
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
  // Comparing bytes demands the matrix is exactly unchanged.
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
  EXPECT_EQ(My.X, 1.0f);
  EXPECT_EQ(My.Y, 2.0f);
  EXPECT_EQ(My.Z, 3.0f);
  // Leaves the modelview at identity for whatever runs next.
  glLoadIdentity();
}

}  // namespace
