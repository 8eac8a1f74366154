// The vertex recorder's four switch combinations, its slot limits, FindNormal and GLVector.
#include "velvik/render/recorder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/gl_recorder.h"
#include "velvik/window/lifecycle.h"

namespace {

using namespace velvik;

// GLBaseVertex3F and both flags are globals shared by every test. The slot arrays, counters and
// switches are all zeroed so each case starts from the same state.
void ResetRecorder() {
  TGLVertex3F& r = GLBaseVertex3F;
  std::fill(r.GLVert3F.begin(), r.GLVert3F.end(), TGLVector{0, 0, 0});
  std::fill(r.GLVert3FTmp.begin(), r.GLVert3FTmp.end(), TGLVector{0, 0, 0});
  std::fill(r.GLVert3FOffset.begin(), r.GLVert3FOffset.end(), TGLVector{0, 0, 0});
  r.GLVert3FCount = 0;
  r.GLVert3FMax = 0;
  r.GLVert3FSetNum = 0;
  GLVert3FRemove = false;
  GLVert3FEnableEdit = false;
}

// Compares exactly with no tolerance, because the recorder's stored floats are expected bit for
// bit.
bool Same(const TGLVector& a, const TGLVector& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecorder(); }
  void TearDown() override {
    glrec::Stop();
    ResetRecorder();
  }
};

// The values that are not exact in binary, such as 0.1f, show in traces how a float is widened to
// double on its way to GL.
constexpr TGLVector P[4] = {{1.5f, 2, 3}, {-4, 5.25f, 6}, {7, -8, 9.125f}, {0.1f, 0.2f, 0.3f}};

// Runs GLBegin(GL_QUADS), the four points P, GLEnd under the recorder.
void DrawQuad() {
  glrec::Start();
  GLBegin(GL_QUADS);
  for (const TGLVector& p : P) GLVertex3f(p.X, p.Y, p.Z);
  GLEnd();
  glrec::Stop();
}

TEST_F(RecorderTest, FourSwitchCombinations) {
  // 7 is GL_QUADS. The long decimals are 0.1f, 0.2f and 0.3f widened to double, so vertices reach
  // GL as 32-bit floats.
  const std::vector<std::string> plain = {"glBegin(7)", "glVertex3f(1.5, 2, 3)",
                                          "glVertex3f(-4, 5.25, 6)", "glVertex3f(7, -8, 9.125)",
                                          "glVertex3f(0.10000000149011612, 0.20000000298023224, "
                                          "0.30000001192092896)",
                                          "glEnd()"};
  // P2 displaced by (0, 1, 0); P4 overwrites slot 3.
  const std::vector<std::string> edited = {"glBegin(7)", "glVertex3f(1.5, 2, 3)",
                                           "glVertex3f(-4, 6.25, 6)", "glVertex3f(7, -8, 9.125)",
                                           "glVertex3f(0.10000000149011612, 0.20000000298023224, "
                                           "0.30000001192092896)",
                                           "glEnd()"};
  struct Case {
    bool remove, edit;
    std::vector<std::string> trace;
  } cases[] = {
      {false, false, plain},
      {false, true, edited},
      {true, true, {}},
      {true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "remove " << c.remove << " edit " << c.edit);
    ResetRecorder();
    // A limit of 3 means only slots 1 to 3 are used. Tmp[2] is the displacement for the second
    // vertex, so P[1].Y 5.25 becomes 6.25 when editing is on.
    GLBaseVertex3F.GLVert3FSetNum = 3;
    GLBaseVertex3F.GLVert3FTmp[2] = {0, 1, 0};
    GLVert3FRemove = c.remove;
    GLVert3FEnableEdit = c.edit;
    DrawQuad();
    // With GLVert3FRemove set the trace is empty: not even glBegin and glEnd reach GL, whatever
    // the edit switch says.
    EXPECT_EQ(glrec::Trace(), c.trace);

    const TGLVertex3F& r = GLBaseVertex3F;
    // GLVert3FMax ends at 3 in all four cases, even with both switches off. The count and slots
    // change only when editing is on.
    EXPECT_EQ(r.GLVert3FMax, 3);
    EXPECT_EQ(r.GLVert3FSetNum, 3);
    EXPECT_TRUE(Same(r.GLVert3FTmp[2], {0, 1, 0}));
    if (c.edit) {
      EXPECT_EQ(r.GLVert3FCount, 3);
      // Offset keeps each vertex as passed, while GLVert3F holds the vertex plus its Tmp
      // displacement. Slot 4 stays zero because the count stops at the limit of 3.
      EXPECT_TRUE(Same(r.GLVert3FOffset[1], P[0]));
      EXPECT_TRUE(Same(r.GLVert3FOffset[2], P[1]));
      EXPECT_TRUE(Same(r.GLVert3FOffset[3], P[3]));
      EXPECT_TRUE(Same(r.GLVert3F[1], P[0]));
      EXPECT_TRUE(Same(r.GLVert3F[2], {P[1].X, P[1].Y + 1, P[1].Z}));
      EXPECT_TRUE(Same(r.GLVert3F[3], P[3]));
      EXPECT_TRUE(Same(r.GLVert3F[4], {0, 0, 0}));
    } else {
      // Without editing nothing is recorded, and removal alone does not record either.
      EXPECT_EQ(r.GLVert3FCount, 0);
      for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(Same(r.GLVert3F[n], {0, 0, 0}));
        EXPECT_TRUE(Same(r.GLVert3FOffset[n], {0, 0, 0}));
      }
    }
  }
}

TEST_F(RecorderTest, NumberingContinuesAcrossPrimitives) {
  // GLBegin and GLEnd do not reset the count, so the third vertex, in a second primitive, lands in
  // slot 3.
  GLVert3FEnableEdit = true;
  GLBaseVertex3F.GLVert3FSetNum = 6;
  GLBegin(GL_TRIANGLES);
  GLVertex3f(1, 0, 0);
  GLVertex3f(2, 0, 0);
  GLEnd();
  GLBegin(GL_TRIANGLES);
  GLVertex3f(3, 0, 0);
  GLEnd();
  EXPECT_EQ(GLBaseVertex3F.GLVert3FCount, 3);
  EXPECT_EQ(GLBaseVertex3F.GLVert3FOffset[3].X, 3.0f);
}

TEST_F(RecorderTest, DisplacedSumsAre32BitFloats) {
  GLVert3FEnableEdit = true;
  GLBaseVertex3F.GLVert3FSetNum = 1;
  // Each component is chosen so that a sum in double would differ from the same sum in float.
  GLBaseVertex3F.GLVert3FTmp[1] = {1e-8f, 0.1f, 16777216.0f};
  GLBegin(GL_POINTS);
  GLVertex3f(1.0f, 0.2f, 1.0f);
  GLEnd();
  const TGLVector& v = GLBaseVertex3F.GLVert3F[1];
  EXPECT_EQ(v.X, 1.0f);  // 1 + 1e-8 rounds back to 1 in 32 bits
  // The expected value is itself a float sum, so the stored Y must come from 32-bit arithmetic.
  EXPECT_EQ(v.Y, 0.1f + 0.2f);
  EXPECT_EQ(v.Z, 16777216.0f);  // 2^24 + 1 is not a 32-bit float
}

// Slot numbers outside 1..10000: the vertex is drawn as passed, nothing is written outside
// the slot arrays, and the count never advances past 10000.
TEST_F(RecorderTest, SlotNumbersOutsideTheArraysAreNotRecorded) {
  // The count advances by one only while it is below the limit and below 10000. A slot is written
  // only when the resulting count lies in 1..10000. For example, 9999 becomes 10000 and records
  // there, while -7 becomes -6 and records nothing.
  struct Case {
    const char* name;
    std::int32_t count, setNum;
    std::int32_t countAfter;
    int recordedSlot;  // 0: none
  } cases[] = {
      {"limit 0 at count 0", 0, 0, 0, 0},
      {"negative limit", 0, -5, 0, 0},
      {"limit above the arrays, count at the last slot", 10000, 20000, 10000, 10000},
      {"limit above the arrays, count just below", 9999, 20000, 10000, 10000},
      {"count set above the arrays", 20000, 30000, 20000, 0},
      {"negative count", -7, 3, -6, 0},
      {"count 0, limit 1", 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecorder();
    TGLVertex3F& r = GLBaseVertex3F;
    // Neighbouring slots of the other arrays: any write outside its array lands on one.
    const TGLVector canary = {-1, -2, -3};
    r.GLVert3FTmp[1] = canary;
    r.GLVert3FTmp[10000] = canary;
    r.GLVert3FOffset[1] = canary;
    r.GLVert3FOffset[10000] = canary;
    r.GLVert3FCount = c.count;
    r.GLVert3FSetNum = c.setNum;
    GLVert3FEnableEdit = true;
    glrec::Start();
    GLBegin(GL_POINTS);
    GLVertex3f(4, 5, 6);
    GLEnd();
    glrec::Stop();
    EXPECT_EQ(r.GLVert3FCount, c.countAfter);
    EXPECT_TRUE(Same(r.GLVert3FTmp[1], canary));
    EXPECT_TRUE(Same(r.GLVert3FTmp[10000], canary));
    // 0 is GL_POINTS. An unrecorded vertex is drawn without displacement, even though Tmp[1] holds
    // the canary.
    if (c.recordedSlot == 0) {
      EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{"glBegin(0)", "glVertex3f(4, 5, 6)", "glEnd()"}));
      EXPECT_TRUE(Same(r.GLVert3FOffset[1], canary));
      EXPECT_TRUE(Same(r.GLVert3FOffset[10000], canary));
      EXPECT_TRUE(Same(r.GLVert3F[1], {0, 0, 0}));
      EXPECT_TRUE(Same(r.GLVert3F[10000], {0, 0, 0}));
    } else {
      // The drawn vertex is the input plus Tmp at its slot. With the canary there, (4, 5, 6) +
      // (-1, -2, -3) gives the (3, 3, 3) in the trace.
      const TGLVector expected = {4 + canary.X, 5 + canary.Y, 6 + canary.Z};
      EXPECT_TRUE(Same(r.GLVert3FOffset[c.recordedSlot], {4, 5, 6}));
      EXPECT_TRUE(Same(r.GLVert3F[c.recordedSlot], expected));
      EXPECT_EQ(glrec::Trace(),
                (std::vector<std::string>{"glBegin(0)", "glVertex3f(3, 3, 3)", "glEnd()"}));
    }
  }
}

// The window set-up switches both recorder modes off again.
TEST_F(RecorderTest, WindowSettingSwitchesTheRecorderOff) {
  // Both flags are set first so that switching them off is observable.
  GLVert3FRemove = true;
  GLVert3FEnableEdit = true;
  OGLWindowSetting(1, "", 1, "");
  EXPECT_FALSE(GLVert3FRemove);
  EXPECT_FALSE(GLVert3FEnableEdit);
}

// The normal is (p2 - p1) x (p3 - p1), written to FNormal[1..3]. Its length is rounded to float
// before dividing in double. For sqrt 2 that gives 1.4142135381698608, and 1 / that is
// 0.7071067932881648. Zero-length cross products give (0, 0, 0) instead of NaN.
TEST(FindNormalTest, UnitNormalsWithTheLengthRoundedTo32Bits) {
  struct Case {
    double v[9];
    double n[3];
  } cases[] = {
      {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 1}},
      {{0, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 0, -1}},
      {{0, 0, 0, 1, 0, 0, 1, 1, 1}, {0, -0.7071067932881648, 0.7071067932881648}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}},          // three equal corners
      {{2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0}},
      {{0, 0, 0, 1, 1, 1, 3, 3, 3}, {0, 0, 0}},          // collinear
      {{0, 0, 0, 0, 0, 5, 0, 7, 5}, {-1, 0, 0}},         // (a x b) along x, length 35
  };
  for (const Case& c : cases) {
    FindNormal(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7], c.v[8]);
    EXPECT_EQ(FNormal[1], c.n[0]);
    EXPECT_EQ(FNormal[2], c.n[1]);
    EXPECT_EQ(FNormal[3], c.n[2]);
  }
}

// Each double is narrowed to float by rounding: -1e-50 underflows to -0.0 and keeps its sign,
// 1.0000000001 becomes 1, and 16777217 rounds to 16777216.
TEST(GLVectorTest, NarrowsEachComponent) {
  const TGLVector v = GLVector(0.1, 2, -3);
  EXPECT_EQ(static_cast<double>(v.X), 0.10000000149011612);
  EXPECT_EQ(v.Y, 2.0f);
  EXPECT_EQ(v.Z, -3.0f);
  const TGLVector w = GLVector(-1e-50, 1.0000000001, 16777217.0);
  EXPECT_EQ(w.X, 0.0f);
  EXPECT_TRUE(std::signbit(w.X));
  EXPECT_EQ(w.Y, 1.0f);
  EXPECT_EQ(w.Z, 16777216.0f);
}

}  // namespace
