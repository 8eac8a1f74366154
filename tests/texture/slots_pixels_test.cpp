// Texture slots on a real context, judged by the textures they leave: pixels, formats,
// parameters and names read back from OpenGL. Runs on both builds.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/texture/slots_fixture.h"

using namespace slots_test;

namespace {

// Each bit depth and width rewrites the same slot.bmp and loads it into slot 7, so every check
// below reads the texture that this load made and bound.
TEST_F(SlotsTest, BmpLoadUploadsTheFilesPixelsWithTheSlotsFormat) {
  // Widths 1, 2, 3, 5 leave padding at the end of each 24-bit row; 4 leaves none.
  for (int bits : {24, 32})
    for (int width : {1, 2, 3, 4, 5}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
      const Image img = texture_test::Pattern(width, 3, bits == 32);
      const std::string path = Write("slot.bmp", velvik_tools::EncodeBmp(img, bits));
      velvik_test::ScopedResponder responder(IDOK);
      TextureLoadID(path.c_str(), 7);
      EXPECT_TRUE(responder.seen.empty());
      ASSERT_NE(TextureID2[7], 0u);
      EXPECT_EQ(Bound(), static_cast<GLint>(TextureID2[7]));
      EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
      EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), width);
      EXPECT_EQ(Level(0, GL_TEXTURE_HEIGHT), 3);
      // The slot uploads a 24-bit file with the component count 3 as its internal format, but a
      // 32-bit file with the GL_RGBA enum; the glTexImage2D calls traced in slots_test.cpp show
      // the same pair.
      EXPECT_EQ(Level(0, GL_TEXTURE_INTERNAL_FORMAT), bits == 24 ? 3 : GL_RGBA);
      const int n = bits / 8;
      // This reads back with pack alignment 1 and expects the bottom row first. At width 1 and 24
      // bits, each file row is 3 pixel bytes plus 1 padding byte, so reading that padding as a
      // pixel would shift every later row.
      EXPECT_EQ(TexImage(0, n == 3 ? GL_RGB : GL_RGBA, n), Packed(img, n, true));
      EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
      EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_REPEAT);
      EXPECT_EQ(Param(GL_TEXTURE_WRAP_T), GL_REPEAT);
      // With the fixture's GL_LINEAR min filter, only level 0 is defined, so level 1 reports width
      // 0.
      EXPECT_EQ(Level(1, GL_TEXTURE_WIDTH), 0) << "no mipmaps with GL_LINEAR";
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(SlotsTest, TgaLoadUploadsTheDecodedRowsAndReleasesThePixels) {
  // Width 5 at 24 bits gives 15-byte rows, which the default unpack alignment would misread.
  for (int bits : {24, 32})
    for (bool rle : {false, true})
      for (int width : {4, 5}) {
        SCOPED_TRACE(testing::Message() << bits << " bits, rle " << rle << ", width " << width);
        const Image img = texture_test::Pattern(width, 3, bits == 32);
        const std::string path = Write("slot.tga", velvik_tools::EncodeTga(img, {bits, rle, false}));
        velvik_test::ScopedResponder responder(IDOK);
        TextureLoadTGAID(path.c_str(), 9);
        EXPECT_TRUE(responder.seen.empty());
        const TGATexture& t = TextureTGA2[9];
        ASSERT_NE(t.TexID, 0u);
        // The decoded pixels are released after upload: ImageData is null, while the name, size
        // and depth stay in the record.
        EXPECT_EQ(t.ImageData, nullptr);
        EXPECT_EQ(t.Width, static_cast<std::uint32_t>(width));
        EXPECT_EQ(t.Height, 3u);
        EXPECT_EQ(t.Bpp, static_cast<std::uint32_t>(bits));
        EXPECT_EQ(Bound(), static_cast<GLint>(t.TexID));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(Level(0, GL_TEXTURE_HEIGHT), 3);
        // A 32-bit BMP passes GL_RGBA, but a 32-bit TGA passes 4, so its internal format reads
        // back as 4.
        EXPECT_EQ(Level(0, GL_TEXTURE_INTERNAL_FORMAT), bits / 8);  // the component count
        const int n = bits / 8;
        EXPECT_EQ(TexImage(0, n == 3 ? GL_RGB : GL_RGBA, n), Packed(img, n, true));
        // The fixture set unpack alignment to 4. However the load uploads width 5's 15-byte rows,
        // the alignment must read 4 again afterwards.
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the unpack state is left as it was";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      }
}

TEST_F(SlotsTest, FilesAreFoundByTheirWindowsNames) {
  // Named as a Windows program names them: `\` between names, in another case than on disk.
  Folder("Data");
  const Image bmp = texture_test::Pattern(3, 2, false), tga = texture_test::Pattern(5, 3, true);
  Write("Data/Wall.BMP", velvik_tools::EncodeBmp(bmp, 24));
  Write("Data/Water.TGA", velvik_tools::EncodeTga(tga, {32, true, false}));
  velvik_test::ScopedResponder responder(IDOK);

  // The file on disk is Data/Wall.BMP. The nonzero name and the width of 3 show that this
  // backslash, lower-case path reached it.
  TextureLoadID((dir_ + "\\data\\wall.bmp").c_str(), 3);
  ASSERT_NE(TextureID2[3], 0u);
  EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 3);
  EXPECT_EQ(TexImage(0, GL_RGB, 3), Packed(bmp, 3, true));

  TextureLoadTGAID((dir_ + "\\DATA\\water.tga").c_str(), 4);
  ASSERT_NE(TextureTGA2[4].TexID, 0u);
  EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 5);
  EXPECT_EQ(TexImage(0, GL_RGBA, 4), Packed(tga, 4, true));
  EXPECT_TRUE(responder.seen.empty());

  // The reader itself, given such a name.
  TGATexture texture{};
  // Called directly, LoadTGA returns true and leaves the decoded pixels in ImageData, which the
  // caller then owns and frees.
  EXPECT_TRUE(LoadTGA(texture, (dir_ + "/DATA\\Water.tga").c_str()));
  EXPECT_EQ(texture.Width, 5u);
  std::free(texture.ImageData);
}

TEST_F(SlotsTest, LoadingASlotTwiceKeepsTheSecondName) {
  const std::string bmp = Write("a.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24));
  const std::string tga = Write("a.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {}));
  TextureLoadID(bmp.c_str(), 0);
  const GLuint firstBmp = TextureID2[0];
  // A second load into slot 0 generates a new name and overwrites the slot, so firstBmp still
  // names a live texture.
  TextureLoadID(bmp.c_str(), 0);
  EXPECT_NE(TextureID2[0], firstBmp);
  EXPECT_TRUE(glIsTexture(firstBmp)) << "the earlier texture is not deleted";

  TextureLoadTGAID(tga.c_str(), 0);
  const GLuint firstTga = TextureTGA2[0].TexID;
  TextureLoadTGAID(tga.c_str(), 0);
  EXPECT_NE(TextureTGA2[0].TexID, firstTga);
  EXPECT_TRUE(glIsTexture(firstTga));
}

TEST_F(SlotsTest, TgaMipmapsOfUnalignedRowsReadOnlyTheImage) {
  // 2 x 2 at 24 bits: 6-byte rows. The chain rebuilds level 0 from the decoded rows too.
  Image img(2, 2);
  img.at(0, 0) = {10, 20, 30, 255};
  img.at(1, 0) = {50, 60, 70, 255};
  img.at(0, 1) = {90, 100, 110, 255};
  img.at(1, 1) = {130, 140, 150, 255};
  GL_Min_Filter = GL_LINEAR_MIPMAP_LINEAR;
  TextureLoadTGAID(Write("odd.tga", velvik_tools::EncodeTga(img, {24, false, false})).c_str(), 2);
  EXPECT_EQ(TexImage(0, GL_RGB, 3), Packed(img, 3, true));
  // Level 1 is one texel averaging the four pixels: red (10+50+90+130)/4 = 70, green
  // (20+60+100+140)/4 = 80, blue (30+70+110+150)/4 = 90. The tolerance of 1 allows for the
  // filter's rounding.
  const Bytes top = TexImage(1, GL_RGB, 3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_NEAR(top[0], 70, 1);
  EXPECT_NEAR(top[1], 80, 1);
  EXPECT_NEAR(top[2], 90, 1);
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4);
}

TEST_F(SlotsTest, MipmapsIgnoreTheCallersRowLengthAndSkipsAndKeepThem) {
  // 2 x 2 at 24 bits, rows padded to 4 bytes as a bitmap's are, in a buffer of exactly that
  // size: a row length or skip applied to it would read past it and build a wrong chain.
  const Bytes image = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  // bits holds each 6-byte row of image followed by two 0xEE bytes, which gives 8-byte rows and 16
  // bytes in all.
  Bytes bits;
  for (std::size_t y = 0; y < 2; ++y) {
    bits.insert(bits.end(), image.begin() + static_cast<std::ptrdiff_t>(y * 6),
                image.begin() + static_cast<std::ptrdiff_t>(y * 6 + 6));
    bits.insert(bits.end(), {0xEE, 0xEE});
  }
  // Each case sets one unpack parameter. A row length of 6 pixels would mean 18-byte rows, which
  // run past the 16-byte buffer; skipping one row would start at byte 8, and skipping two pixels
  // at byte 6.
  const struct {
    GLenum pname;
    GLint value;
  } settings[] = {{GL_UNPACK_ROW_LENGTH, 6}, {GL_UNPACK_SKIP_ROWS, 1}, {GL_UNPACK_SKIP_PIXELS, 2}};
  for (const auto& set : settings) {
    SCOPED_TRACE(testing::Message() << "unpack parameter " << set.pname << " = " << set.value);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(set.pname, set.value);
    AddMipmapsTexture(24, 2, 2, bits.data());
    GLint after = -1;
    glGetIntegerv(set.pname, &after);
    EXPECT_EQ(after, set.value) << "the caller's unpack state is restored";
    glPixelStorei(set.pname, 0);
    ASSERT_EQ(Level(0, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(TexImage(0, GL_RGB, 3), image);
    // Level 1 is the exact average with the 0xEE bytes left out: (10+40+70+100)/4 = 55,
    // (20+50+80+110)/4 = 65, (30+60+90+120)/4 = 75.
    EXPECT_EQ(TexImage(1, GL_RGB, 3), (Bytes{55, 65, 75}));
    glDeleteTextures(1, &texture);
  }
}

TEST_F(SlotsTest, SelectOnlyBindsAndTheSwitchesOnlySwitch) {
  TextureLoadID(Write("s.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24)).c_str(), 20);
  TextureLoadTGAID(Write("s.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {})).c_str(), 20);
  for (bool on : {false, true}) {
    // TextureOn and TextureOff set the GL_TEXTURE_2D enable. The selects below must leave it as
    // set here, and the last check confirms that.
    on ? TextureOn() : TextureOff();
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), on ? GL_TRUE : GL_FALSE);
    TextureSelectID(20);
    EXPECT_EQ(Bound(), static_cast<GLint>(TextureID2[20]));
    TextureTGASelectID(20);
    EXPECT_EQ(Bound(), static_cast<GLint>(TextureTGA2[20].TexID));
    TextureSelectID(499);  // never loaded: OpenGL's default texture
    EXPECT_EQ(Bound(), 0);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), on ? GL_TRUE : GL_FALSE);
  }
}

}  // namespace
