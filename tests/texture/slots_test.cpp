// The texture slots on a real context: what each load leaves in OpenGL (size, internal
// format, pixels, filters, mipmaps), the exact call order, and the failure rules.
// (The tests that need no call recorder: slots_pixels_test.cpp.)
#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"
#include "tests/texture/slots_fixture.h"

using namespace slots_test;

namespace {

// The calls a load makes, recorded.
class SlotsCallsTest : public SlotsTest {
 protected:
  // This stops the recorder before the base teardown, so recording ends even when an assertion
  // returned between Start and Stop.
  void TearDown() override {
    glrec::Stop();
    SlotsTest::TearDown();
  }
};

TEST_F(SlotsCallsTest, BmpLoadMakesItsCallsInOrder) {
  const struct {
    int bits;
    std::string upload;
  } cases[] = {
      {24, "glTexImage2D(3553, 0, 3, 4, 2, 0, 6407, 5121)"},
      {32, "glTexImage2D(3553, 0, 6408, 4, 2, 0, 32993, 5121)"},
  };
  // Both filters are GL_NEAREST (9728) here, so the traced values must come from GL_Min_Filter and
  // GL_Mag_Filter. A non-mipmap min filter also keeps the upload to one glTexImage2D.
  GL_Min_Filter = GL_NEAREST;
  GL_Mag_Filter = GL_NEAREST;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    const std::string path = Write("order.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(4, 2, true), c.bits));
    glrec::Start();
    TextureLoadID(path.c_str(), 3);
    glrec::Stop();
    // The generated name is known only after the load, so the expected bind call is built from the
    // slot's new value.
    const std::string name = std::to_string(TextureID2[3]);
    // The BMP path enables texturing and binds a new name. It then sets unpack alignment 4 and
    // zeroes row length, skip rows and skip pixels, and sets the min and mag filters and GL_REPEAT
    // on both axes. It uploads last: 24-bit as GL_RGB with internal format 3, and 32-bit as
    // GL_BGRA (32993) with GL_RGBA.
    const std::vector<std::string> expected = {
        "glEnable(3553)",
        "glGenTextures(1)",
        "glBindTexture(3553, " + name + ")",
        "glPixelStorei(3317, 4)",
        "glPixelStorei(3314, 0)",
        "glPixelStorei(3315, 0)",
        "glPixelStorei(3316, 0)",
        "glTexParameteri(3553, 10241, 9728)",
        "glTexParameteri(3553, 10240, 9728)",
        "glTexParameteri(3553, 10242, 10497)",
        "glTexParameteri(3553, 10243, 10497)",
        c.upload,
    };
    EXPECT_EQ(glrec::Trace(), expected);
  }
}

// Every unusable file still leaves slot 11 with a new bound name that has its parameters but no
// image, and shows no message.
TEST_F(SlotsCallsTest, BmpThatCannotServeGivesAFreshEmptyTextureWithoutMessage) {
  Bytes truncated = velvik_tools::EncodeBmp(texture_test::Pattern(4, 4, false), 24);
  truncated.resize(truncated.size() - 1);  // headers say 24 bits; the pixels are short
  Bytes shortHeaders = truncated;
  // Cut to its first 40 bytes, so the file ends inside its headers.
  shortHeaders.resize(40);
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", dir_ + "/missing.bmp"},
      {"a folder of that name", Folder("folder.bmp")},
      {"8-bit", Write("eight.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(4, 4, false), 8))},
      {"24-bit header, pixels short", Write("short.bmp", truncated)},
      {"too short for its headers", Write("tiny.bmp", shortHeaders)},
      {"not a BMP", Write("text.bmp", Bytes{'h', 'e', 'l', 'l', 'o'})},
  };
  GL_Min_Filter = GL_LINEAR_MIPMAP_LINEAR;  // the empty texture builds no mipmaps either
  TextureLoadID(Write("first.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24)).c_str(), 11);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GLuint before = TextureID2[11];
    velvik_test::ScopedResponder responder(IDOK);
    glrec::Start();
    TextureLoadID(c.path.c_str(), 11);
    glrec::Stop();
    EXPECT_TRUE(responder.seen.empty());
    // A failure still generates and binds a fresh name and sets its min filter. Level 0, however,
    // has width 0, and neither upload call is traced.
    EXPECT_NE(TextureID2[11], before);
    EXPECT_TRUE(glIsTexture(TextureID2[11]));
    EXPECT_EQ(Bound(), static_cast<GLint>(TextureID2[11]));
    EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 0);
    EXPECT_TRUE(glrec::Trace({"glTexImage2D", "gluBuild2DMipmaps"}).empty());
  }
}

// Unlike the BMP path, the TGA upload comes straight after the bind and before the parameters,
// with no glPixelStorei call for these 16-byte rows. Its internal format is the component count 4,
// and its format is GL_RGBA.
TEST_F(SlotsCallsTest, TgaLoadMakesItsCallsInOrder) {
  const std::string path = Write("order.tga", velvik_tools::EncodeTga(texture_test::Pattern(4, 2, true), {32, true, false}));
  // Only the mag filter changes. The min filter stays the fixture's GL_LINEAR (9729), and mag
  // reads GL_NEAREST (9728) in the trace.
  GL_Mag_Filter = GL_NEAREST;
  glrec::Start();
  TextureLoadTGAID(path.c_str(), 4);
  glrec::Stop();
  const std::string name = std::to_string(TextureTGA2[4].TexID);
  const std::vector<std::string> expected = {
      "glEnable(3553)",
      "glGenTextures(1)",
      "glBindTexture(3553, " + name + ")",
      "glTexImage2D(3553, 0, 4, 4, 2, 0, 6408, 5121)",
      "glTexParameteri(3553, 10241, 9729)",
      "glTexParameteri(3553, 10240, 9728)",
      "glTexParameteri(3553, 10242, 10497)",
      "glTexParameteri(3553, 10243, 10497)",
  };
  EXPECT_EQ(glrec::Trace(), expected);
}

TEST_F(SlotsCallsTest, TgaMissingOrUndecodableLeavesTheSlotsTexture) {
  TextureLoadTGAID(Write("good.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {24, false, false})).c_str(), 5);
  const TGATexture loaded = TextureTGA2[5];
  ASSERT_NE(loaded.TexID, 0u);

  // A missing file, or a folder of that name: no message, the record untouched, no texture made.
  for (const std::string& path : {dir_ + "/missing.tga", Folder("folder.tga")}) {
    SCOPED_TRACE(path);
    velvik_test::ScopedResponder responder(IDOK);
    glrec::Start();
    TextureLoadTGAID(path.c_str(), 5);
    glrec::Stop();
    EXPECT_TRUE(responder.seen.empty());
    EXPECT_TRUE(glrec::Calls().empty());
    EXPECT_EQ(std::memcmp(&TextureTGA2[5], &loaded, sizeof loaded), 0);
  }
  {  // A file that fails to decode: the reader's one message, the name kept, no texture made.
    // This file opens but fails to decode, which gives exactly one message with the reader's text.
    const std::string bad = Write("bad.tga", texture_test::Tga(10, 3, 1, 24, {0x83, 1, 2, 3}));
    velvik_test::ScopedResponder responder(IDOK);
    glrec::Start();
    TextureLoadTGAID(bad.c_str(), 5);
    glrec::Stop();
    ASSERT_EQ(responder.seen.size(), 1u);
    EXPECT_EQ(responder.seen[0].text, "Too many pixels read");
    EXPECT_TRUE(glrec::Calls().empty());
    // The name survives and ImageData is null, so a failed decode neither replaces the texture nor
    // leaves pixels in the record.
    EXPECT_EQ(TextureTGA2[5].TexID, loaded.TexID);
    EXPECT_EQ(TextureTGA2[5].ImageData, nullptr);
  }
}

TEST_F(SlotsCallsTest, MipmapsAreBuiltForExactlyTheFourMipmapFiltersWithTheSlotsFormats) {
  // A uniform picture whose red and blue differ: every texel of every level has that colour
  // only if the chain was built from the right channel order and its rows were read right.
  Image img(4, 4, RGBA{200, 100, 30, 150});
  const std::string bmp24 = Write("m24.bmp", velvik_tools::EncodeBmp(img, 24));
  // At 24 bits, 5 x 3 has 15-byte rows that the file pads to 16. The build call receives the
  // original 5 x 3 size.
  const std::string bmp24padded = Write("m24p.bmp", velvik_tools::EncodeBmp(Image(5, 3, img.at(0, 0)), 24));
  const std::string bmp32 = Write("m32.bmp", velvik_tools::EncodeBmp(img, 32));
  const std::string tga24 = Write("m24.tga", velvik_tools::EncodeTga(img, {24, false, false}));
  const std::string tga32 = Write("m32.tga", velvik_tools::EncodeTga(img, {32, true, false}));
  const struct {
    const char* name;
    bool tga;
    const std::string* path;
    int components;
    std::string build;
  } cases[] = {
      {"24-bit BMP", false, &bmp24, 3, "gluBuild2DMipmaps(3553, 3, 4, 4, 6407, 5121)"},
      // GLU scales 5 x 3 to 4 x 4 first; the rows of the bitmap carry a padding byte.
      {"24-bit BMP with padded rows", false, &bmp24padded, 3, "gluBuild2DMipmaps(3553, 3, 5, 3, 6407, 5121)"},
      {"32-bit BMP", false, &bmp32, 4, "gluBuild2DMipmaps(3553, 4, 4, 4, 32993, 5121)"},
      {"24-bit TGA", true, &tga24, 3, "gluBuild2DMipmaps(3553, 3, 4, 4, 6407, 5121)"},
      {"32-bit TGA", true, &tga32, 4, "gluBuild2DMipmaps(3553, 4, 4, 4, 6408, 5121)"},
  };
  const GLint filters[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                           GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
  for (GLint filter : filters)
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", filter " << filter);
      const bool mipmaps = filter != GL_NEAREST && filter != GL_LINEAR;
      GL_Min_Filter = filter;
      glrec::Start();
      if (c.tga)
        TextureLoadTGAID(c.path->c_str(), 1);
      else
        TextureLoadID(c.path->c_str(), 1);
      glrec::Stop();
      const std::vector<std::string> builds = glrec::Trace({"gluBuild2DMipmaps"});
      // Each mipmapped load makes exactly one gluBuild2DMipmaps, in the case's format: GL_BGRA for
      // a 32-bit BMP and GL_RGBA for a 32-bit TGA. GL_NEAREST and GL_LINEAR make none.
      EXPECT_EQ(builds, mipmaps ? std::vector<std::string>{c.build} : std::vector<std::string>{});
      EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), filter);
      if (!mipmaps) {
        EXPECT_EQ(Level(1, GL_TEXTURE_WIDTH), 0);
        continue;
      }
      // Levels 0 to 2 are 4, 2 and 1 texels wide, and this holds for the 5 x 3 file too once GLU
      // has scaled it to 4 x 4.
      for (int level = 0; level <= 2; ++level) {
        EXPECT_EQ(Level(level, GL_TEXTURE_WIDTH), 4 >> level);
        EXPECT_EQ(Level(level, GL_TEXTURE_INTERNAL_FORMAT), c.components);
        const Bytes pixels = TexImage(level, c.components == 3 ? GL_RGB : GL_RGBA, c.components);
        for (std::size_t i = 0; i < pixels.size(); i += c.components) {
          // Every texel is (200, 100, 30, 150), so averaging cannot change it. A red and blue swap
          // would put 30 first, and rows read at the wrong stride would shift other bytes into
          // place.
          ASSERT_EQ(pixels[i], 200) << "level " << level << ", byte " << i;
          ASSERT_EQ(pixels[i + 1], 100);
          ASSERT_EQ(pixels[i + 2], 30);
          if (c.components == 4) {
            ASSERT_EQ(pixels[i + 3], 150);
          }
        }
      }
    }
}

// Load and select calls with out-of-range slots must make no GL call and leave both tables and the
// binding unchanged.
TEST_F(SlotsCallsTest, SlotNumbersOutsideTheTablesAreIgnored) {
  const std::string bmp = Write("a.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24));
  const std::string tga = Write("a.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {}));
  const auto bmpSlots = TextureID2;
  std::vector<std::uint8_t> tgaSlots(sizeof TextureTGA2);
  std::memcpy(tgaSlots.data(), &TextureTGA2, sizeof TextureTGA2);
  // Binding 0 first lets the final Bound check show that no select bound anything.
  glBindTexture(GL_TEXTURE_2D, 0);
  glrec::Start();
  // The BMP table takes 0 to 500 and the TGA table 0 to 200, as the in-range loads at the end
  // show. Each value here lies outside that range, on both sides and far out.
  for (int num : {-1, 501, 1 << 30, -(1 << 30)}) {
    TextureLoadID(bmp.c_str(), num);
    TextureSelectID(num);
  }
  for (int num : {-1, 201, 1 << 30}) {
    TextureLoadTGAID(tga.c_str(), num);
    TextureTGASelectID(num);
  }
  glrec::Stop();
  EXPECT_TRUE(glrec::Calls().empty());
  EXPECT_EQ(std::memcmp(&bmpSlots, &TextureID2, sizeof TextureID2), 0);
  EXPECT_EQ(std::memcmp(tgaSlots.data(), &TextureTGA2, sizeof TextureTGA2), 0);
  EXPECT_EQ(Bound(), 0);
  // The last slots of each table are in range.
  TextureLoadID(bmp.c_str(), 500);
  TextureLoadTGAID(tga.c_str(), 200);
  EXPECT_NE(TextureID2[500], 0u);
  EXPECT_NE(TextureTGA2[200].TexID, 0u);
}

}  // namespace
