// Projection set-ups and state switches: call order through the recorder, and the state
// and matrices read back from the real context.
#include "velvik/render/projection.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tests/render/trace_util.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/window_fixture.h"
#include "velvik/window/state.h"

namespace {

using namespace velvik;
using render_test::Line;

// Sets the window size globals for one test and puts them back afterwards.
class ScopedSize {
 public:
  // Saves the current Width and Height globals before overwriting them, so the destructor can put
  // them back when the scope ends, even after a failed EXPECT.
  ScopedSize(std::int32_t w, std::int32_t h) : w_(Width), h_(Height) {
    Width = w;
    Height = h;
  }
  ~ScopedSize() {
    Width = w_;
    Height = h_;
  }

 private:
  std::int32_t w_, h_;
};

// The buffer is pre-filled with -999 so that any element glGetFloatv leaves unwritten shows up in
// a failure. Sixteen floats cover the largest query used here, a 4 x 4 matrix, before the result
// is cut to n.
std::vector<float> Get(GLenum what, int n) {
  std::vector<float> v(16, -999.0f);
  glGetFloatv(what, v.data());
  v.resize(n);
  return v;
}

class ProjectionTest : public velvik_test::GLTest {
 protected:
  // Stops the recorder in case a test left it running, then reruns OpenGL_Init with the defaults
  // used elsewhere. This puts the projection, clear colour and depth state back to a known set-up
  // for the next test.
  void TearDown() override {
    glrec::Stop();
    OpenGL_Init(100, 0, 0, 0, 0);
  }
};

TEST_F(ProjectionTest, OpenGLInitCallOrder) {
  glrec::Start();
  // The first argument becomes glClearDepth and the next four the clear colour with alpha first.
  // So (0.25, 0.5, 0.75, 1) is expected as glClearColor(0.5, 0.75, 1, 0.25).
  OpenGL_Init(100, 0.25, 0.5, 0.75, 1);
  glrec::Stop();
  // The aspect follows the 800 x 600 viewport that the same trace shows.
  const double aspect = 800.0 / 600.0;
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{
                                Line("glClearColor", {0.5, 0.75, 1, 0.25}),
                                Line("glViewport", {0, 0, 800, 600}),
                                Line("glMatrixMode", {GL_PROJECTION}),
                                "glLoadIdentity()",
                                Line("gluPerspective", {45, aspect, 0.1, 100}),
                                Line("glMatrixMode", {GL_MODELVIEW}),
                                "glLoadIdentity()",
                                Line("glClearDepth", {100}),
                                Line("glEnable", {GL_DEPTH_TEST}),
                                Line("glDepthFunc", {GL_LEQUAL}),
                                Line("glColor4f", {1, 1, 1, 0.5}),
                                Line("glBlendFunc", {GL_SRC_ALPHA, GL_ONE}),
                                Line("glLightModeli", {GL_LIGHT_MODEL_LOCAL_VIEWER, 1}),
                                Line("glHint", {GL_LINE_SMOOTH_HINT, GL_NICEST}),
                                Line("glHint", {GL_POLYGON_SMOOTH_HINT, GL_NICEST}),
                                Line("glHint", {GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST}),
                                Line("glEnable", {GL_AUTO_NORMAL}),
                                Line("glEnable", {GL_NORMALIZE}),
                            }));
  // Index 4 is gluPerspective, after glClearColor, glViewport, glMatrixMode and glLoadIdentity.
  // The printed 1.3333333333333333 shows that 800 / 600 reaches GLU as a full double.
  EXPECT_EQ(glrec::Format(glrec::Calls()[4]), "gluPerspective(45, 1.3333333333333333, 0.1, 100)");
}

TEST_F(ProjectionTest, OpenGLInitState) {
  // The colour must be overwritten by OpenGL_Init, while the blend and lighting switches set here
  // must come through unchanged.
  glColor4f(0.1f, 0.2f, 0.3f, 0.9f);
  glEnable(GL_BLEND);  // left as it is
  glDisable(GL_LIGHTING);
  OpenGL_Init(100, 0, 0, 0, 0);
  EXPECT_EQ(Get(GL_CURRENT_COLOR, 4), (std::vector<float>{1, 1, 1, 0.5f}));
  EXPECT_EQ(Get(GL_COLOR_CLEAR_VALUE, 4), (std::vector<float>{0, 0, 0, 0}));
  // GL clamps the clear depth to [0, 1], so the 100 passed reads back as 1.
  EXPECT_EQ(Get(GL_DEPTH_CLEAR_VALUE, 1)[0], 1.0f);  // 100 clamped
  EXPECT_EQ(Get(GL_VIEWPORT, 4), (std::vector<float>{0, 0, 800, 600}));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  // Streaming cap names the failing enum value in the message.
  for (GLenum cap : {GL_DEPTH_TEST, GL_AUTO_NORMAL, GL_NORMALIZE}) EXPECT_TRUE(glIsEnabled(cap)) << cap;
  GLint v = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &v);
  EXPECT_EQ(v, GL_LEQUAL);
  glGetIntegerv(GL_BLEND_SRC, &v);
  EXPECT_EQ(v, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &v);
  EXPECT_EQ(v, GL_ONE);
  glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &v);
  EXPECT_EQ(v, 1);
  glGetIntegerv(GL_MATRIX_MODE, &v);
  EXPECT_EQ(v, GL_MODELVIEW);
  // Blend was only enabled to prove OpenGL_Init leaves it alone, so it is switched off for the
  // later checks.
  glDisable(GL_BLEND);

  // The clear colour takes alpha first.
  OpenGL_Init(1, 1, 0, 0, 0);
  EXPECT_EQ(Get(GL_COLOR_CLEAR_VALUE, 4), (std::vector<float>{0, 0, 0, 1}));
  // A depth inside [0, 1] is stored as given, unlike the clamped 100 above.
  OpenGL_Init(0.25, 0, 0, 0, 0);
  EXPECT_EQ(Get(GL_DEPTH_CLEAR_VALUE, 1)[0], 0.25f);
}

// gluPerspective(45, w / h, 0.1, far), column-major.
std::vector<double> Perspective(double aspect, double zfar) {
  // f is the cotangent of half the 45 degree field of view, converted to radians. The remaining
  // entries follow the gluPerspective matrix with near 0.1. For far 100, m[10] = 100.1 / -99.9
  // (about -1.002) and m[14] = 20 / -99.9 (about -0.2002).
  const double f = 1.0 / std::tan(45.0 / 2 * std::numbers::pi / 180);
  const double n = 0.1;
  std::vector<double> m(16, 0.0);
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (zfar + n) / (n - zfar);
  m[11] = -1;
  m[14] = 2 * zfar * n / (n - zfar);
  return m;
}

// glOrtho(-2, 2, b, t, -2, 2), column-major.
std::vector<double> Ortho(double b, double t) {
  // Left and right are -2 and 2, and near and far are -2 and 2, so both spans are 4 and their
  // translations are 0. Only the y translation m[13] can be non-zero. For b = -1.5 and t = 1.5,
  // m[5] is 2 / 3 and m[13] is 0.
  std::vector<double> m(16, 0.0);
  m[0] = 2.0 / 4;
  m[5] = 2.0 / (t - b);
  m[10] = -2.0 / 4;
  m[13] = -(t + b) / (t - b);
  m[15] = 1;
  return m;
}

void ExpectMatrix(const std::vector<double>& expected) {
  const std::vector<float> got = Get(GL_PROJECTION_MATRIX, 16);
  // GL returns the matrix as floats, so the tolerance scales with the expected value and stays at
  // 1e-6 near zero. For -1.002 it is about 2e-6.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6 * (1 + std::abs(expected[i]))) << i;
}

// top is 2 * h / w: x stays at -2..2 and y grows with the height. 800 x 600 gives 1.5, and 600 x
// 800 gives 2.6666666666666665.
TEST_F(ProjectionTest, MatricesForBothOrientations) {
  struct Case {
    std::int32_t w, h;
    double top;
  } cases[] = {{800, 600, 1.5}, {600, 800, 2.6666666666666665}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    ScopedSize size(c.w, c.h);
    OpenGL_Init(100, 0, 0, 0, 0);
    ExpectMatrix(Perspective(static_cast<double>(c.w) / c.h, 100));
    EXPECT_EQ(Get(GL_VIEWPORT, 4), (std::vector<float>{0, 0, float(c.w), float(c.h)}));

    glrec::Start();
    // OpenGL_I2D also takes alpha first, so (0.5, 0.25, 0, 1) is expected as glClearColor(0.25, 0,
    // 1, 0.5). Unlike OpenGL_Init, it issues no glClearDepth and no perspective call.
    OpenGL_I2D(0.5, 0.25, 0, 1);
    glrec::Stop();
    EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{
                                  Line("glClearColor", {0.25, 0, 1, 0.5}),
                                  Line("glViewport", {0, 0, double(c.w), double(c.h)}),
                                  Line("glMatrixMode", {GL_PROJECTION}),
                                  "glLoadIdentity()",
                                  Line("glOrtho", {-2, 2, -c.top, c.top, -2, 2}),
                                  Line("glMatrixMode", {GL_MODELVIEW}),
                                  "glLoadIdentity()",
                                  Line("glEnable", {GL_DEPTH_TEST}),
                                  Line("glDepthFunc", {GL_LEQUAL}),
                                  Line("glEnable", {GL_NORMALIZE}),
                              }));
    // The glOrtho in the trace must also be what GL holds afterwards, replacing the perspective
    // matrix that OpenGL_Init set.
    ExpectMatrix(Ortho(-c.top, c.top));
    EXPECT_EQ(Get(GL_COLOR_CLEAR_VALUE, 4), (std::vector<float>{0.25f, 0, 1, 0.5f}));
  }
}

// A zero size never reaches GL as a division by zero.
TEST_F(ProjectionTest, ZeroSizesGiveFiniteMatrices) {
  // A width or height of 0 would make w / h or h / w infinite or NaN. The -5 case also needs a
  // clean glGetError, because GL rejects a negative viewport size with GL_INVALID_VALUE.
  for (auto [w, h] : {std::pair{0, 600}, std::pair{800, 0}, std::pair{0, 0}, std::pair{-5, 600}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    ScopedSize size(w, h);
    glrec::Start();
    OpenGL_Init(100, 0, 0, 0, 0);
    OpenGL_I2D(0, 0, 0, 0);
    glrec::Stop();
    // Every argument of every call is checked, which covers the aspect passed to gluPerspective
    // and the top and bottom passed to glOrtho.
    for (const glrec::Call& c : glrec::Calls())
      for (int i = 0; i < c.argc; ++i) EXPECT_TRUE(std::isfinite(c.args[i])) << glrec::Format(c);
    for (float m : Get(GL_PROJECTION_MATRIX, 16)) EXPECT_TRUE(std::isfinite(m));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(ProjectionTest, SetGLLightColoursAndPosition) {
  // An identity modelview makes the first position read back exactly as passed. Disabling both
  // lights makes the glEnable calls observable.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  glrec::Start();
  SetGLLight(GL_LIGHT0, 0, 0, 0, 0.1f);
  glrec::Stop();
  EXPECT_EQ(glrec::Trace(), (std::vector<std::string>{
                                Line("glEnable", {GL_LIGHTING}),
                                Line("glLightfv", {GL_LIGHT0, GL_AMBIENT, 0.5, 0.5, 0.5, 1}),
                                Line("glLightfv", {GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1}),
                                Line("glLightfv", {GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1}),
                                Line("glEnable", {GL_LIGHT0}),
                                Line("glLightfv", {GL_LIGHT0, GL_POSITION, 0, 0, 0, 0.1f}),
                            }));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  GLfloat v[4];
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, v);
  // The ambient colour comes from the AmbientLight global, shown here at its default.
  EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));

  // A second call on the same light re-applies the (changed) colours and moves it; another
  // light leaves the first enabled.
  const auto saved = AmbientLight;
  // AmbientLight is changed between calls to show that each SetGLLight call reads the global again
  // rather than reusing earlier values.
  AmbientLight = {{0.25f, 0.125f, 0, 1}};
  // GL stores a light position transformed by the current modelview. With this translation, (1, 2,
  // 3, 1) becomes (1, 2, 1, 1) in eye coordinates.
  glTranslatef(0, 0, -2);
  SetGLLight(GL_LIGHT0, 1, 2, 3, 1);
  // The global is restored at once, so a failing check below cannot leave the changed colour to
  // later tests.
  AmbientLight = saved;
  // LightPosition keeps the values as passed, untransformed, unlike the position GL reports.
  EXPECT_EQ(LightPosition[0], 1);
  EXPECT_EQ(LightPosition[1], 2);
  EXPECT_EQ(LightPosition[2], 3);
  EXPECT_EQ(LightPosition[3], 1);
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, v);
  EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{0.25f, 0.125f, 0, 1}));
  glGetLightfv(GL_LIGHT0, GL_POSITION, v);  // eye coordinates: moved by the modelview
  EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{1, 2, 1, 1}));
  SetGLLight(GL_LIGHT1, 0, 1, 0, 0);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  // Both lights share the one LightPosition global, so it holds whichever call came last.
  EXPECT_EQ(LightPosition[1], 1);
  // Lighting and LIGHT1 are switched off so later tests draw unlit.
  glDisable(GL_LIGHT1);
  glDisable(GL_LIGHTING);
}

TEST_F(ProjectionTest, Switches) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> trace;
    std::function<void()> check;
  } cases[] = {
      {"TwoSideOn", TwoSideOn, {Line("glLightModeli", {GL_LIGHT_MODEL_TWO_SIDE, 1})},
       [] {
         // Each check starts its variable at the opposite of the expected value, so a query that
         // writes nothing fails.
         GLint v = 0;
         glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &v);
         EXPECT_EQ(v, 1);
       }},
      {"TwoSideOff", TwoSideOff, {Line("glLightModeli", {GL_LIGHT_MODEL_TWO_SIDE, 0})},
       [] {
         GLint v = 1;
         glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &v);
         EXPECT_EQ(v, 0);
       }},
      {"LightingOn", LightingOn, {Line("glEnable", {GL_LIGHTING})},
       [] { EXPECT_TRUE(glIsEnabled(GL_LIGHTING)); }},
      {"LightingOff", LightingOff, {Line("glDisable", {GL_LIGHTING})},
       [] { EXPECT_FALSE(glIsEnabled(GL_LIGHTING)); }},
      {"SetGLRefractive", SetGLRefractive,
       {Line("glEnable", {GL_CULL_FACE}), Line("glCullFace", {GL_BACK}), Line("glFrontFace", {GL_CCW})},
       [] {
         EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
         GLint v = 0;
         glGetIntegerv(GL_CULL_FACE_MODE, &v);
         EXPECT_EQ(v, GL_BACK);
         glGetIntegerv(GL_FRONT_FACE, &v);
         EXPECT_EQ(v, GL_CCW);
       }},
      {"SetGLSprite", SetGLSprite,
       {Line("glEnable", {GL_ALPHA_TEST}), Line("glAlphaFunc", {GL_GREATER, 0.4f})},
       [] {
         EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
         GLint v = 0;
         glGetIntegerv(GL_ALPHA_TEST_FUNC, &v);
         EXPECT_EQ(v, GL_GREATER);
         EXPECT_EQ(Get(GL_ALPHA_TEST_REF, 1)[0], 0.4f);
       }},
      {"SetGLSpriteOff", SetGLSpriteOff,
       {Line("glDepthMask", {GL_TRUE}), Line("glDisable", {GL_BLEND}), Line("glDisable", {GL_ALPHA_TEST})},
       [] {
         GLboolean mask = GL_FALSE;
         glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
         EXPECT_EQ(mask, GL_TRUE);
         EXPECT_FALSE(glIsEnabled(GL_BLEND));
         EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
       }},
  };
  // Every switch twice: from the opposite state and from its own.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The trace must match in both rounds, so a switch issues its calls even when GL is already in
  // the target state.
  for (int round = 0; round < 2; ++round)
    for (Case& c : cases) {
      SCOPED_TRACE(c.name);
      glrec::Start();
      c.call();
      glrec::Stop();
      EXPECT_EQ(glrec::Trace(), c.trace);
      c.check();
    }
  // SetGLRefractive leaves face culling on, and no case in the table turns it off again.
  glDisable(GL_CULL_FACE);
}

// The alpha test on real fragments: alpha equal to 0.4f is dropped, above it passes. This
// rasteriser carries fragment colours at 8-bit precision, so "above" is one step of 1/255.
TEST_F(ProjectionTest, SpriteAlphaTestOnFragments) {
  // Sets an orthographic view with black clear colour at alpha 1, so an undrawn pixel reads 0. The
  // -1..1 quad then covers the window centre.
  OpenGL_I2D(1, 0, 0, 0);
  // Lighting, texturing, blending and culling could each change the fragment colour or drop the
  // quad. Only the alpha test decides here.
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  SetGLSprite();
  const float above = 103.0f / 255;  // 0.4 is exactly 102 / 255
  const struct {
    float alpha;
    bool drawn;
  } cases[] = {{0.4f, false}, {above, true}, {0.3f, false}, {1.0f, true}};
  for (const auto& c : cases) {
    // Clearing before each draw keeps white from an earlier case out of the pixel read below.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, c.alpha);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    // Pixel (400, 300) is the centre of the 800 x 600 window, inside the quad. The first byte is
    // 255 for a white fragment and 0 for the black clear colour.
    const auto px = velvik_test::ReadPixels(400, 300, 1, 1);
    EXPECT_EQ(px[0], c.drawn ? 255 : 0) << "alpha " << c.alpha;
  }
  // Turns the alpha test back off and restores depth writes for later tests.
  SetGLSpriteOff();
}

}  // namespace
