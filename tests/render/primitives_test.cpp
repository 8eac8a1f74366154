// The primitives' exact call sequences through the recorder, and their real results.
#include "velvik/render/primitives.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/render/trace_util.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/window_fixture.h"
#include "velvik/render/projection.h"
#include "velvik/render/recorder.h"

namespace {

using namespace velvik;
using render_test::CallsNamed;
using render_test::Line;
using render_test::Names;

// Positions, normals and texture coordinates are read back from the recorder as doubles, so the
// float arguments the code sent compare exactly with EXPECT_EQ.
struct V3 {
  double x, y, z;
};
// Only the sign is used: it tells whether a winding normal and an expected normal point to the
// same side, so neither needs normalizing.
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Newell's normal of a polygon: points towards the side from which it winds counter-clockwise.
V3 WindingNormal(const std::vector<V3>& p) {
  V3 n = {0, 0, 0};
  // Each edge a to b adds its term, and the modulo closes the polygon from the last point back to
  // the first. For the square (0,0,0), (1,0,0), (1,1,0), (0,1,0) only the edge (1,1) to (0,1) adds
  // to z, giving (1 - 0) * (1 + 1) = 2. The result is +z, with a length twice the area. An empty
  // list skips the loop and returns zero.
  for (size_t i = 0; i < p.size(); ++i) {
    const V3& a = p[i];
    const V3& b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// This expects at least three arguments, as glNormal3f and glVertex3f have.
V3 Args3(const glrec::Call& c) { return {c.args[0], c.args[1], c.args[2]}; }

// One vertex as drawn: the texture coordinate and normal current when it was sent.
struct Vertex {
  V3 pos;
  double s, t;
  V3 normal;
};

// The vertices of each primitive of the recorded trace.
std::vector<std::vector<Vertex>> Primitives() {
  std::vector<std::vector<Vertex>> out;
  // Like GL's own current state, the texture coordinate and normal start at zero and persist until
  // the next glTexCoord2f or glNormal3f.
  double s = 0, t = 0;
  V3 normal = {0, 0, 0};
  for (const glrec::Call& c : glrec::Calls()) {
    const std::string_view name = c.name;
    // Each glBegin opens a new vertex list. Every glVertex3f goes into the latest list with the
    // state current at that moment.
    if (name == "glBegin") out.emplace_back();
    if (name == "glTexCoord2f") s = c.args[0], t = c.args[1];
    if (name == "glNormal3f") normal = Args3(c);
    if (name == "glVertex3f") out.back().push_back({Args3(c), s, t, normal});
  }
  return out;
}

class PrimitivesTest : public velvik_test::GLTest {
 protected:
  // The recorder switches are cleared and the modelview reset to identity. Each test then starts
  // in plain mode, and recorded translations equal their arguments.
  void SetUp() override {
    GLTest::SetUp();
    GLVert3FRemove = false;
    GLVert3FEnableEdit = false;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // Stopping here means an assertion failure during recording cannot leave the recorder running
  // into the next test.
  void TearDown() override { glrec::Stop(); }
};

TEST_F(PrimitivesTest, LineFreeSendsTextureCoordinatesOnlyWhenAsked) {
  glrec::Start();
  GLBegin(GL_LINES);
  // The final argument decides whether each vertex gets a glTexCoord2f. The second call passes
  // coordinates but records none. GL_LINES is recorded as its numeric value 1.
  LineFree(0.5f, 0.25f, 2, 3, 1, 2, 3, 4, 5, 6, true);
  LineFree(0.5f, 0.25f, 2, 3, 7, 8, 9, 10, 11, 12, false);
  GLEnd();
  glrec::Stop();
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{
                                "glBegin(1)", "glTexCoord2f(0.5, 0.25)", "glVertex3f(1, 2, 3)",
                                "glTexCoord2f(2, 3)", "glVertex3f(4, 5, 6)", "glVertex3f(7, 8, 9)",
                                "glVertex3f(10, 11, 12)", "glEnd()"}));
}

TEST_F(PrimitivesTest, Cubo2FacesNormalsTextureAndShift) {
  GLfloat before[16], after[16];
  // Comparing the matrix bit for bit proves every push inside Cubo2 is matched by a pop.
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  glrec::Start();
  Cubo2(0, 0, -3, -40, 0, -7, 20, 13, 1, 0.125f);
  glrec::Stop();
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const std::vector<std::string> names = Names();
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(glrec::Trace()[0], "glPushMatrix()");
  EXPECT_EQ(glrec::Trace()[1], Line("glTranslatef", {0, 0, -3}));
  EXPECT_EQ(glrec::Trace()[2], Line("glBegin", {GL_QUADS}));
  EXPECT_EQ(names[names.size() - 2], "glEnd");
  EXPECT_EQ(names.back(), "glPopMatrix");
  // Six normals (one per face) against 24 texture coordinates (one per vertex) means the normal
  // changes only at face boundaries.
  EXPECT_EQ(CallsNamed("glNormal3f").size(), 6u);
  EXPECT_EQ(CallsNamed("glTexCoord2f").size(), 24u);

  const auto prims = Primitives();
  // All six faces share one GL_QUADS primitive, so face f occupies vertices 4f to 4f + 3. Each
  // tile length is the box extent times the last argument: 60 × 0.125 = 7.5, 13 × 0.125 = 1.625, 8
  // × 0.125 = 1.
  ASSERT_EQ(prims.size(), 1u);
  ASSERT_EQ(prims[0].size(), 24u);

  // Every face, from the bounds X1 = -40, Y1 = 0, Z1 = -7, X2 = 20, Y2 = 13, Z2 = 1 and
  // the tile lengths dX = 7.5, dY = 1.625, dZ = 1: "s t x y z" per vertex.
  const std::map<std::string, double> sym = {{"0", 0},   {"dX", 7.5}, {"dY", 1.625},
                                             {"dZ", 1},  {"X1", -40}, {"Y1", 0},
                                             {"Z1", -7}, {"X2", 20},  {"Y2", 13},
                                             {"Z2", 1}};
  // Every symbol stands for a value exactly representable in float, so exact comparisons hold. Any
  // misspelt token makes sym.at throw and fails the test.
  const struct {
    V3 normal;
    const char* vertices;
  } faces[6] = {
      {{0, 0, 1}, "0 0 X1 Y1 Z2  dX 0 X2 Y1 Z2  dX dY X2 Y2 Z2  0 dY X1 Y2 Z2"},
      {{0, 0, -1}, "dX 0 X1 Y1 Z1  dX dY X1 Y2 Z1  0 dY X2 Y2 Z1  0 0 X2 Y1 Z1"},
      {{0, 1, 0}, "0 dZ X1 Y2 Z1  0 0 X1 Y2 Z2  dX 0 X2 Y2 Z2  dX dZ X2 Y2 Z1"},
      {{0, -1, 0}, "dX dZ X1 Y1 Z1  0 dZ X2 Y1 Z1  0 0 X2 Y1 Z2  dX 0 X1 Y1 Z2"},
      {{1, 0, 0}, "dZ 0 X2 Y1 Z1  dZ dY X2 Y2 Z1  0 dY X2 Y2 Z2  0 0 X2 Y1 Z2"},
      {{-1, 0, 0}, "0 0 X1 Y1 Z1  dZ 0 X1 Y1 Z2  dZ dY X1 Y2 Z2  0 dY X1 Y2 Z1"},
  };
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(testing::Message() << "face " << f + 1);
    std::istringstream in(faces[f].vertices);
    std::vector<V3> corners;
    for (int k = 0; k < 4; ++k) {
      const Vertex& v = prims[0][4 * f + k];
      std::string s, t, x, y, z;
      in >> s >> t >> x >> y >> z;
      EXPECT_EQ(v.s, sym.at(s));
      EXPECT_EQ(v.t, sym.at(t));
      EXPECT_EQ(v.pos.x, sym.at(x));
      EXPECT_EQ(v.pos.y, sym.at(y));
      EXPECT_EQ(v.pos.z, sym.at(z));
      EXPECT_EQ(v.normal.x, faces[f].normal.x);
      EXPECT_EQ(v.normal.y, faces[f].normal.y);
      EXPECT_EQ(v.normal.z, faces[f].normal.z);
      corners.push_back(v.pos);
    }
    // Counter-clockwise seen from outside: the winding agrees with the outward normal.
    EXPECT_GT(Dot(WindingNormal(corners), faces[f].normal), 0);
  }
}

TEST_F(PrimitivesTest, Cubo2DegenerateSizes) {
  glrec::Start();
  // The first three arguments only translate. A zero last argument makes every tile length zero.
  Cubo2(1, 2, 3, 0, 0, 0, 2, 3, 4, 0);  // no tiling: every coordinate (0, 0)
  glrec::Stop();
  for (const glrec::Call& c : CallsNamed("glTexCoord2f")) {
    EXPECT_EQ(c.args[0], 0);
    EXPECT_EQ(c.args[1], 0);
  }
  glrec::Start();
  Cubo2(0, 0, 0, 0, 0, 2, 3, 4, 2, 1);  // Z1 = Z2: flat box
  glrec::Stop();
  const auto normals = CallsNamed("glNormal3f");
  ASSERT_EQ(normals.size(), 6u);
  // Only the two z faces keep unit normals. The four faces with no depth must come out as exact
  // zeros, which also rules out NaN.
  const double expected[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(normals[f].args[i], expected[f][i]) << "face " << f + 1;
}

TEST_F(PrimitivesTest, SupportoAsseStripsAndFirstVertex) {
  GLfloat before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  glrec::Start();
  // The arguments are a translation (5, 6, 7), a count of 20, radii 1.2 and 1.7, and 1.
  SupportoAsse(5, 6, 7, 20, 1.2f, 1.7f, 1);
  glrec::Stop();
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const auto trace = glrec::Trace();
  EXPECT_EQ(trace.front(), "glPushMatrix()");
  EXPECT_EQ(trace[1], Line("glTranslatef", {5, 6, 7}));
  EXPECT_EQ(trace[2], Line("glNormal3f", {0, 0, 1}));
  EXPECT_EQ(trace.back(), "glPopMatrix()");
  // SetUp does not restore the smooth shading set here, so it is still in force when the test
  // queries GL afterwards.
  EXPECT_EQ(CallsNamed("glShadeModel").size(), 1u);
  EXPECT_EQ(CallsNamed("glShadeModel")[0].args[0], GL_SMOOTH);
  GLint shade = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  EXPECT_EQ(shade, GL_SMOOTH);

  const auto prims = Primitives();
  ASSERT_EQ(prims.size(), 4u);
  EXPECT_EQ(CallsNamed("glVertex3f").size(), 292u);
  // The 292 vertices split into four quad strips: 84 + 84 + 42 + 82. The two faces lie at z =
  // ±0.5, the outer wall on R1 and the inner wall on the 1.2 radius.
  const size_t counts[4] = {84, 84, 42, 82};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(prims[p].size(), counts[p]);
  for (const glrec::Call& c : CallsNamed("glBegin")) EXPECT_EQ(c.args[0], GL_QUAD_STRIP);

  // R1 = 1.7 - 0.15 and DA = 2 pi / 20 / 4, both rounded to 32 bits.
  const double DA = 0.07853981852531433;
  const double R1 = 1.5500000715255737;
  const float rin = 1.2f;
  const Vertex& first = prims[0][0];
  // The first front vertex is on the inner radius at half a step, DA/2. It is computed in double
  // from the promoted float 1.2f, then rounded to float, exactly as the code sends it.
  const float fx = static_cast<float>(rin * std::cos(DA / 2));
  const float fy = static_cast<float>(rin * std::sin(DA / 2));
  EXPECT_EQ(first.pos.x, fx);
  EXPECT_EQ(first.pos.y, fy);
  EXPECT_EQ(first.pos.z, 0.5);
  EXPECT_EQ(first.s, fx);
  EXPECT_EQ(first.t, fy);
  // The second front vertex sits on the outer radius at angle 0.
  EXPECT_EQ(prims[0][1].pos.x, static_cast<float>(R1));
  EXPECT_EQ(prims[0][1].pos.y, 0);

  // Every vertex lies on its strip's surface; the faces' texture coordinates are their (x, y).
  const double hz[4] = {0.5, -0.5, 0, 0};
  // Face vertices alternate between the two radii and reuse (x, y) as (s, t), so the texture is
  // mapped straight onto the plane.
  for (int p = 0; p < 2; ++p)
    for (const Vertex& v : prims[p]) {
      EXPECT_EQ(v.pos.z, hz[p]);
      EXPECT_EQ(v.s, v.pos.x);
      EXPECT_EQ(v.t, v.pos.y);
      const double r = std::hypot(v.pos.x, v.pos.y);
      EXPECT_TRUE(std::abs(r - rin) < 1e-6 || std::abs(r - R1) < 1e-6) << r;
    }
  for (const Vertex& v : prims[2]) EXPECT_NEAR(std::hypot(v.pos.x, v.pos.y), R1, 1e-6);
  for (const Vertex& v : prims[3]) EXPECT_NEAR(std::hypot(v.pos.x, v.pos.y), rin, 1e-6);

  // Each strip winds counter-clockwise seen from the side its normals face.
  for (int p = 0; p < 4; ++p) {
    const auto& strip = prims[p];
    for (size_t i = 0; i + 3 < strip.size(); i += 2) {
      // A quad strip's quad i is drawn in the order i, i+1, i+3, i+2. The 84-vertex strips give 41
      // quads, checked against the normal current at the quad's last vertex.
      const std::vector<V3> quad = {strip[i].pos, strip[i + 1].pos, strip[i + 3].pos, strip[i + 2].pos};
      const V3 n = WindingNormal(quad);
      EXPECT_GT(Dot(n, strip[i + 3].normal), 0) << "strip " << p << " quad " << i / 2;
    }
  }
}

TEST_F(PrimitivesTest, SupportoAsseWithoutPeriodsGivesFourEmptyPrimitives) {
  // Zero and negative counts emit four empty begin/end pairs. None of their arguments may be
  // infinite or NaN, even though the angular step depends on the count.
  for (std::int32_t n : {-3, 0}) {
    SCOPED_TRACE(n);
    glrec::Start();
    SupportoAsse(0, 0, 0, n, 1.2f, 1.7f, 1);
    glrec::Stop();
    EXPECT_EQ(CallsNamed("glBegin").size(), 4u);
    EXPECT_EQ(CallsNamed("glEnd").size(), 4u);
    EXPECT_TRUE(CallsNamed("glVertex3f").empty());
    for (const glrec::Call& c : glrec::Calls())
      for (int i = 0; i < c.argc; ++i) EXPECT_TRUE(std::isfinite(c.args[i])) << glrec::Format(c);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// s steps by one over the seventh argument and t by one over the eighth, with t counted down from
// 1. In the last case, cell (1, 1) spans s 0.5 to 1.0 and t from 1 - 2/8 = 0.75 to 1 - 1/8 =
// 0.875. The quad spans ±sx by ±sy around (x, y).
TEST_F(PrimitivesTest, FindCharacterCells) {
  struct Case {
    float x, y, px, py, sx, sy;
    std::int32_t rows, columns;
    double s0, s1, t0, t1;
  } cases[] = {
      {0, 0, 1, 0, 0.5f, 0.5f, 4, 4, 0.25, 0.5, 0.75, 1.0},   // second cell of the top row
      {0, 0, 5, 0, 0.5f, 0.5f, 4, 4, 1.25, 1.5, 0.75, 1.0},   // past the grid: wraps when repeated
      {2, -3, 0, 5, 1, 2, 4, 4, 0, 0.25, -0.5, -0.25},        // past the grid downwards
      {0, 0, 1, 1, 0.25f, 0.25f, 2, 8, 0.5, 1.0, 0.75, 0.875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.px << ", " << c.py);
    glrec::Start();
    FindCharacter(c.x, c.y, c.px, c.py, c.sx, c.sy, c.rows, c.columns);
    glrec::Stop();
    const std::vector<std::string> expected = {
        "glPushMatrix()",
        Line("glTranslatef", {c.x, c.y, 0}),
        Line("glBegin", {GL_QUADS}),
        Line("glTexCoord2f", {c.s0, c.t0}),
        Line("glVertex3f", {-c.sx, -c.sy, 0}),
        Line("glTexCoord2f", {c.s1, c.t0}),
        Line("glVertex3f", {c.sx, -c.sy, 0}),
        Line("glTexCoord2f", {c.s1, c.t1}),
        Line("glVertex3f", {c.sx, c.sy, 0}),
        Line("glTexCoord2f", {c.s0, c.t1}),
        Line("glVertex3f", {-c.sx, c.sy, 0}),
        "glEnd()",
        "glPopMatrix()",
    };
    EXPECT_EQ(glrec::Trace(), expected);
  }
  // An empty grid has no cells: nothing is drawn.
  for (auto [rows, columns] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{0, 0}}) {
    // With zero rows or columns not even the push/pop pair is emitted.
    glrec::Start();
    FindCharacter(0, 0, 1, 1, 1, 1, rows, columns);
    glrec::Stop();
    EXPECT_TRUE(glrec::Calls().empty()) << rows << " x " << columns;
  }
}

TEST_F(PrimitivesTest, FindCharacterRespectsTheRecorderSwitches) {
  // In removal mode glBegin, glVertex3f and glEnd are dropped, while the matrix calls and texture
  // coordinates are kept.
  GLVert3FRemove = true;
  glrec::Start();
  FindCharacter(0, 0, 0, 0, 1, 1, 4, 4);
  glrec::Stop();
  EXPECT_EQ(Names(), (std::vector<std::string>{"glPushMatrix", "glTranslatef", "glTexCoord2f",
                                               "glTexCoord2f", "glTexCoord2f", "glTexCoord2f",
                                               "glPopMatrix"}));
  GLVert3FRemove = false;
}

TEST_F(PrimitivesTest, PutGLPointLightMovesTheLightAndMarksIt) {
  // A modelview translation moves the stored position, as OpenGL transforms it.
  glTranslatef(1, 2, 3);
  glrec::Start();
  // A size of 0 emits only glLightfv. LightPosition keeps the raw arguments (4, 5, 6, 1), while GL
  // stores the eye-space position (4 + 1, 5 + 2, 6 + 3) = (5, 7, 9).
  PutGLPointLight(GL_LIGHT1, 0, 4, 5, 6, 1);
  glrec::Stop();
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{Line("glLightfv", {GL_LIGHT1, GL_POSITION, 4, 5, 6, 1})}));
  EXPECT_EQ(LightPosition[0], 4);
  EXPECT_EQ(LightPosition[3], 1);
  GLfloat pos[4];
  glGetLightfv(GL_LIGHT1, GL_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 5);
  EXPECT_FLOAT_EQ(pos[1], 7);
  EXPECT_FLOAT_EQ(pos[2], 9);
  EXPECT_FLOAT_EQ(pos[3], 1);

  glrec::Start();
  // A nonzero size adds a single point marker at the light's position. The point size it sets is
  // left in GL state afterwards.
  PutGLPointLight(GL_LIGHT2, 5, 0.5f, -0.25f, 2, 0);
  glrec::Stop();
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{
                                Line("glLightfv", {GL_LIGHT2, GL_POSITION, 0.5, -0.25, 2, 0}),
                                Line("glPointSize", {5}), Line("glBegin", {GL_POINTS}),
                                Line("glNormal3f", {0, 0, 1}), Line("glVertex3f", {0.5, -0.25, 2}),
                                "glEnd()"}));
  GLfloat size = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(size, 5);
}

// The marker is a real size x size point in the current colour; size 0 draws nothing.
TEST_F(PrimitivesTest, PutGLPointLightMarkerPixels) {
  OpenGL_I2D(1, 0, 0, 0);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  // Smoothing, blending, lighting and texturing are off so the marker rasterizes as an exact
  // square of full-white pixels.
  glDisable(GL_POINT_SMOOTH);
  for (float size : {0.0f, 5.0f}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    PutGLPointLight(GL_LIGHT3, size, 0, 0, 0, 1);
    // This is a 40-pixel block around pixel (400, 300), where the origin lands under the
    // OpenGL_I2D(1, ...) projection.
    const auto pixels = velvik_test::ReadPixels(380, 280, 40, 40);
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 128;
    EXPECT_EQ(lit, static_cast<int>(size * size)) << "size " << size;
  }
  // This restores the ordinary projection that the 2D setup replaced.
  OpenGL_Init(100, 0, 0, 0, 0);
}

}  // namespace
