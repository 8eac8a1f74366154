// The scene's resources after start-up: the five textures in their slots with the images'
// sizes and depths, the overlay's font lists, and the three pools armed alike but from one
// random sequence.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/demo.h"
#include "app/resources.h"
#include "tests/scene/scene_setup.h"
#include "tests/support/window_fixture.h"

using namespace velvik;

namespace {

class ResourcesTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    scene_test::StartScene();
  }
};

TEST_F(ResourcesTest, TexturesFillTheirSlots) {
  EXPECT_NE(TextureID2[0], 0u);
  EXPECT_NE(TextureID2[1], 0u);
  EXPECT_NE(TextureID2[0], TextureID2[1]);
  struct Tga {
    int slot;
    std::uint32_t width, height, bpp;
  };
  for (const Tga& t : {Tga{0, 512, 256, 32}, Tga{1, 256, 256, 24}, Tga{2, 256, 256, 32}}) {
    SCOPED_TRACE(t.slot);
    EXPECT_NE(TextureTGA2[t.slot].TexID, 0u);
    EXPECT_EQ(TextureTGA2[t.slot].Width, t.width);
    EXPECT_EQ(TextureTGA2[t.slot].Height, t.height);
    EXPECT_EQ(TextureTGA2[t.slot].Bpp, t.bpp);
  }
  // The wall's texture holds the wall image: 256 x 256 texels.
  glBindTexture(GL_TEXTURE_2D, TextureID2[0]);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 256);
  // The overlay's glyph lists exist.
  EXPECT_NE(Base, 0u);
  EXPECT_TRUE(glIsList(Base + 'n'));
}

TEST_F(ResourcesTest, ThreePoolsArmedAlikeFromOneSequence) {
  TGenericParticle* pools[] = {&P, &P1, &P2};
  const float gravity = static_cast<float>(-9.81);
  for (TGenericParticle* pool : pools) {
    for (int i = 0; i < NumParticle; ++i) {
      const GLParticle2& q = (*pool)[i];
      ASSERT_NE(q.Active, 0) << i;
      ASSERT_EQ(q.Life, 0.1f) << i;
      ASSERT_EQ(q.Pos.X, 0.0f);
      ASSERT_EQ(q.Pos.Y, 0.0f);
      ASSERT_EQ(q.Pos.Z, 0.0f);
      ASSERT_EQ(q.Gravity.Y, gravity);
      ASSERT_EQ(q.Gravity.X, 0.0f);
      // Colour entry trunc(11 / 1000 * I) of the palette.
      const int entry = static_cast<int>(std::trunc(11.0 / 1000.0 * i));
      ASSERT_EQ(q.Col.R, ColTab[entry].R) << i;
      ASSERT_EQ(q.Col.B, ColTab[entry].B) << i;
    }
    EXPECT_EQ((*pool)[0].Rot, 0.0f);
    for (int i = NumParticle; i <= MAXNUMPARTICLES; ++i) ASSERT_EQ((*pool)[i].Active, 0) << i;
  }
  // Armed one after the other from the one random sequence: their fades differ.
  int differing = 0;
  for (int i = 0; i < NumParticle; ++i) differing += P[i].Fade != P1[i].Fade || P1[i].Fade != P2[i].Fade;
  EXPECT_GT(differing, NumParticle / 2);
}

}  // namespace
