// One frame of the demo in a real context: the quad's calls, the camera and light, the key
// handling taking effect on the same frame's particles, the overlay's pixels, the light
// staying fixed in the scene while the view turns, and the state the frame leaves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/demo.h"
#include "app/frame.h"
#include "app/overlay.h"
#include "app/resources.h"
#include "tests/scene/scene_setup.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/window_fixture.h"

using namespace velvik;

namespace {

class FrameTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    scene_test::StartScene();
    SelTypeParticle = 6;
    Timer[1] = Timer[2] = 0;
    SetKey['A'] = SetKey['D'] = LongFalse;
    XRot = YRot = Depth = 0;
  }
  void TearDown() override {
    glrec::Stop();
    SetKey['A'] = SetKey['D'] = LongFalse;
    XRot = YRot = Depth = 0;
  }
};

// The position of `names`' calls in order, as formatted text.
std::vector<std::string> Only(std::initializer_list<const char*> names) { return glrec::Trace(names); }

TEST_F(FrameTest, QuadIsOneTwoSidedQuadInOrderP2P1P3P4WithTiledTexture) {
  glrec::Start();
  Quad(-30, 0, -10, 30, 0, -10, -30, 0, 10, 30, 0, 10);
  glrec::Stop();
  const std::vector<std::string> expected = {
      "glLightModeli(2898, 1)",  // two-sided lighting on
      "glDisable(2884)",         // no culling
      "glBegin(7)",
      "glNormal3f(0, 1, 0)",
      "glTexCoord2f(9, 3)", "glVertex3f(30, 0, -10)",
      "glTexCoord2f(0, 3)", "glVertex3f(-30, 0, -10)",
      "glTexCoord2f(0, 0)", "glVertex3f(-30, 0, 10)",
      "glTexCoord2f(9, 0)", "glVertex3f(30, 0, 10)",
      "glEnd()",
      "glEnable(2884)",
      "glLightModeli(2898, 0)",
  };
  std::vector<std::string> got = Only({"glLightModeli", "glDisable", "glEnable", "glBegin", "glNormal3f",
                                       "glTexCoord2f", "glVertex3f", "glEnd"});
  // The cross product gives -0 for x; a zero of either sign is the same normal.
  for (std::string& s : got)
    if (s == "glNormal3f(-0, 1, 0)") s = "glNormal3f(0, 1, 0)";
  EXPECT_EQ(got, expected);
  // A tilted quad gets the unit normal of its own plane, (P2 - P1) x (P1 - P3) normalised.
  glrec::Start();
  Quad(0, 0, 0, 2, 2, 0, 0, 0, 2, 2, 2, 2);
  glrec::Stop();
  const std::vector<std::string> normals = Only({"glNormal3f"});
  ASSERT_EQ(normals.size(), 1u);
  const float h = static_cast<float>(1 / std::sqrt(2.0));
  const std::vector<glrec::Call>& calls = glrec::Calls();
  const auto n = std::find_if(calls.begin(), calls.end(), [](const glrec::Call& c) { return std::string(c.name) == "glNormal3f"; });
  ASSERT_NE(n, calls.end());
  EXPECT_FLOAT_EQ(static_cast<float>(n->args[0]), -h);
  EXPECT_FLOAT_EQ(static_cast<float>(n->args[1]), h);
  EXPECT_FLOAT_EQ(static_cast<float>(n->args[2]), 0);
}

TEST_F(FrameTest, CameraLightAndSceneComeInTheirOrder) {
  glrec::Start();
  OpenGL_Draw();
  glrec::Stop();
  const std::vector<std::string> t = Only({"glTranslatef", "glRotatef", "glLightfv", "glBindTexture"});
  // The camera, with the mouse-driven view (no drag yet) between the two fixed turns, then
  // the light placed in the scene, then the wall's texture.
  const std::vector<std::string> camera = {
      "glTranslatef(0, -2, -30)", "glRotatef(25, 1, 0, 0)", "glTranslatef(0, 0, -0)", "glRotatef(0, 1, 0, 0)",
      "glRotatef(0, 0, 1, 0)",   "glRotatef(45, 0, -1, 0)", "glLightfv(16384, 4611, 0, 10, 0, 0.10000000149011612)",
      "glBindTexture(3553, " + std::to_string(TextureID2[0]) + ")"};
  auto at = std::search(t.begin(), t.end(), camera.begin(), camera.end());
  EXPECT_NE(at, t.end()) << ::testing::PrintToString(t);
  // Textures in the order wall, supports, grating, water, particles.
  std::vector<std::string> binds;
  for (const std::string& s : Only({"glBindTexture"}))
    if (binds.empty() || binds.back() != s) binds.push_back(s);
  auto bind = [](std::uint32_t id) { return "glBindTexture(3553, " + std::to_string(id) + ")"; };
  const std::vector<std::string> order = {bind(TextureID2[0]), bind(TextureTGA2[1].TexID), bind(TextureTGA2[2].TexID),
                                          bind(TextureID2[1]), bind(TextureTGA2[0].TexID)};
  EXPECT_NE(std::search(binds.begin(), binds.end(), order.begin(), order.end()), binds.end())
      << ::testing::PrintToString(binds);
  // Three pools of 1000 particles: 3000 sprites of four vertices after the scene.
  int begins = 0;
  for (const glrec::Call& c : glrec::Calls()) begins += std::string(c.name) == "glBegin";
  EXPECT_GE(begins, 3000);
}

TEST_F(FrameTest, KeyHandledInAFrameSetsThatFramesParticleBlending) {
  // D has been held for two frames; this frame is its third, so the type goes from 6 to 7
  // before the particles are drawn.
  SetKey['D'] = LongTrue;
  Timer[1] = 2;
  glrec::Start();
  OpenGL_Draw();
  glrec::Stop();
  EXPECT_EQ(SelTypeParticle, 7);
  std::vector<std::string> blends = Only({"glBlendFunc"});
  // The overlay's OpenGL_Init sets (GL_SRC_ALPHA, GL_ONE) first; every particle after it
  // blends with type 7's (GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA).
  ASSERT_GT(blends.size(), 3000u);
  const std::size_t particles = std::count(blends.begin(), blends.end(), "glBlendFunc(32769, 771)");
  EXPECT_EQ(particles, 3000u) << blends.front();
}

// Every call of the overlay, as the framework makes them for the text placed at (-380, y).
std::vector<std::string> OverlayCalls(float y) {
  glrec::Start();
  OpenGL_I2D(0, 0, 0, 0);
  TextureOff();
  glColor3f(0.8f, 0.8f, 0.8f);
  glDisable(GL_LIGHTING);
  PutGLText(-380, y, 0.5f, "num: 6");
  glEnable(GL_LIGHTING);
  TextureOn();
  OpenGL_Init(100, 0, 0, 0, 0);
  glrec::Stop();
  return glrec::Trace();
}

TEST_F(FrameTest, OverlayLineSitsSixtyTextUnitsBelowTheTopOnEveryShapeAndAt240On800x600) {
  // The window's shape, and the line's y: 60 below the frame's top edge, which lies at
  // 2 * Height / Width overlay units, 200 text units each.
  struct Case {
    int width, height;
    float y;
  };
  const Case cases[] = {{800, 600, 240}, {1920, 1080, 165}, {1280, 1024, 260}, {2560, 1080, 108.75f}, {600, 800, 473.33334f}};
  const std::int32_t width = Width, height = Height;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    Width = c.width;
    Height = c.height;
    const std::vector<std::string> expected = OverlayCalls(c.y);
    glrec::Start();
    OpenGL_Draw2D();
    glrec::Stop();
    EXPECT_EQ(glrec::Trace(), expected);
  }
  Width = width;
  Height = height;
}

TEST_F(FrameTest, OverlayTextStaysInFrontOfTheScene) {
  OpenGL_Draw();
  glFinish();
  // The grey text near the upper-left corner: its pixels are exactly 0.8 grey.
  const std::vector<std::uint8_t> px = velvik_test::ReadPixels(0, 600 - 75, 260, 55);
  int grey = 0;
  for (std::size_t i = 0; i < px.size(); i += 4)
    grey += px[i] == 204 && px[i + 1] == 204 && px[i + 2] == 204;
  EXPECT_GT(grey, 300);
  // Nothing grey elsewhere along the top of the window.
  const std::vector<std::uint8_t> right = velvik_test::ReadPixels(540, 600 - 75, 260, 55);
  int other = 0;
  for (std::size_t i = 0; i < right.size(); i += 4)
    other += right[i] == 204 && right[i + 1] == 204 && right[i + 2] == 204;
  EXPECT_LT(other, 20);
}

// Eye-space position of light 0 and the modelview the frame ends with (the camera).
struct LightSeen {
  std::array<float, 4> eye;
  std::array<float, 16> camera;
};
LightSeen FrameLight() {
  OpenGL_Draw();
  LightSeen s{};
  glGetLightfv(GL_LIGHT0, GL_POSITION, s.eye.data());
  glGetFloatv(GL_MODELVIEW_MATRIX, s.camera.data());
  return s;
}

TEST_F(FrameTest, LightStaysFixedInTheSceneWhileTheViewTurns) {
  for (const auto& [x, y, depth] : {std::array<float, 3>{0, 0, 0}, {30, 0, 0}, {0, -50, 4}, {20, 70, -10}}) {
    SCOPED_TRACE(::testing::Message() << "XRot " << x << " YRot " << y << " Depth " << depth);
    XRot = x, YRot = y, Depth = depth;
    const LightSeen s = FrameLight();
    // The scene point (0, 10, 0, 0.1) through the frame's camera.
    const float scene[4] = {0, 10, 0, 0.1f};
    for (int r = 0; r < 4; ++r) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += s.camera[k * 4 + r] * scene[k];
      EXPECT_NEAR(s.eye[r], v, 1e-4) << "row " << r;
    }
  }
}

TEST_F(FrameTest, FrameLeavesTheStateTheNextOneStartsFrom) {
  OpenGL_Draw();
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLboolean depthMask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  GLint twoSide = -1;
  glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(depthMask);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(twoSide, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(bound), TextureTGA2[0].TexID);
  EXPECT_NE(TextureTGA2[0].TexID, 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
