// The texture slots on a real context: what each load leaves in OpenGL (size, internal
// format, pixels, filters, mipmaps), the exact call order, and the failure rules.
#include <GL/gl.h>
#include <GL/glu.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"
#include "tests/support/responder.h"
#include "tests/support/window_fixture.h"
#include "tests/texture/texture_files.h"
#include "velvik/velvik.h"

using namespace velvik;
using texture_test::Append;
using texture_test::Bytes;
using velvik_tools::Image;
using velvik_tools::RGBA;

namespace {

class SlotsTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    GL_Min_Filter = GL_LINEAR;
    GL_Mag_Filter = GL_LINEAR;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    dir_ = velvik_test::ScratchDir();
  }
  void TearDown() override {
    glrec::Stop();
    GL_Min_Filter = GL_LINEAR;
  }

  // A folder under a texture file's name.
  std::string Folder(const char* name) {
    const std::string path = dir_ + "/" + name;
    std::filesystem::create_directory(path);
    return path;
  }

  std::string Write(const char* name, const Bytes& bytes) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(texture_test::WriteFile(path, bytes));
    return path;
  }

  static GLint Level(int level, GLenum pname) {
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, pname, &v);
    return v;
  }
  static GLint Bound() {
    GLint v = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    return v;
  }
  static GLint Param(GLenum pname) {
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, pname, &v);
    return v;
  }
  // Level `level` of the bound texture as tightly packed bytes.
  static Bytes TexImage(int level, GLenum format, int components) {
    Bytes out(static_cast<std::size_t>(Level(level, GL_TEXTURE_WIDTH)) * Level(level, GL_TEXTURE_HEIGHT) * components);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
    return out;
  }

  std::string dir_;
};

// An image's pixels with the bottom row first (BMP) or in the given row order, packed.
Bytes Packed(const Image& img, int components, bool bottomFirst) {
  Bytes out;
  for (int i = 0; i < img.height; ++i) {
    const int y = bottomFirst ? img.height - 1 - i : i;
    for (int x = 0; x < img.width; ++x) {
      const RGBA p = img.at(x, y);
      Append(out, {p.r, p.g, p.b});
      if (components == 4) out.push_back(p.a);
    }
  }
  return out;
}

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
      EXPECT_EQ(Level(0, GL_TEXTURE_INTERNAL_FORMAT), bits == 24 ? 3 : GL_RGBA);
      const int n = bits / 8;
      EXPECT_EQ(TexImage(0, n == 3 ? GL_RGB : GL_RGBA, n), Packed(img, n, true));
      EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
      EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_REPEAT);
      EXPECT_EQ(Param(GL_TEXTURE_WRAP_T), GL_REPEAT);
      EXPECT_EQ(Level(1, GL_TEXTURE_WIDTH), 0) << "no mipmaps with GL_LINEAR";
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(SlotsTest, BmpLoadMakesItsCallsInOrder) {
  const struct {
    int bits;
    std::string upload;
  } cases[] = {
      {24, "glTexImage2D(3553, 0, 3, 4, 2, 0, 6407, 5121)"},
      {32, "glTexImage2D(3553, 0, 6408, 4, 2, 0, 32993, 5121)"},
  };
  GL_Min_Filter = GL_NEAREST;
  GL_Mag_Filter = GL_NEAREST;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    const std::string path = Write("order.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(4, 2, true), c.bits));
    glrec::Start();
    TextureLoadID(path.c_str(), 3);
    glrec::Stop();
    const std::string name = std::to_string(TextureID2[3]);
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

TEST_F(SlotsTest, BmpThatCannotServeGivesAFreshEmptyTextureWithoutMessage) {
  Bytes truncated = velvik_tools::EncodeBmp(texture_test::Pattern(4, 4, false), 24);
  truncated.resize(truncated.size() - 1);  // headers say 24 bits; the pixels are short
  Bytes shortHeaders = truncated;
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
    EXPECT_NE(TextureID2[11], before);
    EXPECT_TRUE(glIsTexture(TextureID2[11]));
    EXPECT_EQ(Bound(), static_cast<GLint>(TextureID2[11]));
    EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 0);
    EXPECT_TRUE(glrec::Trace({"glTexImage2D", "gluBuild2DMipmaps"}).empty());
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
        EXPECT_EQ(t.ImageData, nullptr);
        EXPECT_EQ(t.Width, static_cast<std::uint32_t>(width));
        EXPECT_EQ(t.Height, 3u);
        EXPECT_EQ(t.Bpp, static_cast<std::uint32_t>(bits));
        EXPECT_EQ(Bound(), static_cast<GLint>(t.TexID));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(Level(0, GL_TEXTURE_HEIGHT), 3);
        EXPECT_EQ(Level(0, GL_TEXTURE_INTERNAL_FORMAT), bits / 8);  // the component count
        const int n = bits / 8;
        EXPECT_EQ(TexImage(0, n == 3 ? GL_RGB : GL_RGBA, n), Packed(img, n, true));
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the unpack state is left as it was";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      }
}

TEST_F(SlotsTest, TgaLoadMakesItsCallsInOrder) {
  const std::string path = Write("order.tga", velvik_tools::EncodeTga(texture_test::Pattern(4, 2, true), {32, true, false}));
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

TEST_F(SlotsTest, TgaMissingOrUndecodableLeavesTheSlotsTexture) {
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
    const std::string bad = Write("bad.tga", texture_test::Tga(10, 3, 1, 24, {0x83, 1, 2, 3}));
    velvik_test::ScopedResponder responder(IDOK);
    glrec::Start();
    TextureLoadTGAID(bad.c_str(), 5);
    glrec::Stop();
    ASSERT_EQ(responder.seen.size(), 1u);
    EXPECT_EQ(responder.seen[0].text, "Too many pixels read");
    EXPECT_TRUE(glrec::Calls().empty());
    EXPECT_EQ(TextureTGA2[5].TexID, loaded.TexID);
    EXPECT_EQ(TextureTGA2[5].ImageData, nullptr);
  }
}

TEST_F(SlotsTest, LoadingASlotTwiceKeepsTheSecondName) {
  const std::string bmp = Write("a.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24));
  const std::string tga = Write("a.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {}));
  TextureLoadID(bmp.c_str(), 0);
  const GLuint firstBmp = TextureID2[0];
  TextureLoadID(bmp.c_str(), 0);
  EXPECT_NE(TextureID2[0], firstBmp);
  EXPECT_TRUE(glIsTexture(firstBmp)) << "the earlier texture is not deleted";

  TextureLoadTGAID(tga.c_str(), 0);
  const GLuint firstTga = TextureTGA2[0].TexID;
  TextureLoadTGAID(tga.c_str(), 0);
  EXPECT_NE(TextureTGA2[0].TexID, firstTga);
  EXPECT_TRUE(glIsTexture(firstTga));
}

TEST_F(SlotsTest, MipmapsAreBuiltForExactlyTheFourMipmapFiltersWithTheSlotsFormats) {
  // A uniform picture whose red and blue differ: every texel of every level has that colour
  // only if the chain was built from the right channel order and its rows were read right.
  Image img(4, 4, RGBA{200, 100, 30, 150});
  const std::string bmp24 = Write("m24.bmp", velvik_tools::EncodeBmp(img, 24));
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
      EXPECT_EQ(builds, mipmaps ? std::vector<std::string>{c.build} : std::vector<std::string>{});
      EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), filter);
      if (!mipmaps) {
        EXPECT_EQ(Level(1, GL_TEXTURE_WIDTH), 0);
        continue;
      }
      for (int level = 0; level <= 2; ++level) {
        EXPECT_EQ(Level(level, GL_TEXTURE_WIDTH), 4 >> level);
        EXPECT_EQ(Level(level, GL_TEXTURE_INTERNAL_FORMAT), c.components);
        const Bytes pixels = TexImage(level, c.components == 3 ? GL_RGB : GL_RGBA, c.components);
        for (std::size_t i = 0; i < pixels.size(); i += c.components) {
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
  // 2 x 2 at 24 bits, rows padded to 4 bytes as a bitmap's are. The rows end right before a
  // page that cannot be read, so reading past them faults instead of passing unnoticed.
  const std::size_t stride = 8, bytes = stride * 2;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  auto* base = static_cast<std::uint8_t*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(base, MAP_FAILED);
  ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);
  std::uint8_t* bits = base + page - bytes;
  const Bytes image = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  for (std::size_t y = 0; y < 2; ++y) {
    std::memcpy(bits + y * stride, image.data() + y * 6, 6);
    std::memset(bits + y * stride + 6, 0xEE, 2);
  }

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
    AddMipmapsTexture(24, 2, 2, bits);
    GLint after = -1;
    glGetIntegerv(set.pname, &after);
    EXPECT_EQ(after, set.value) << "the caller's unpack state is restored";
    glPixelStorei(set.pname, 0);
    ASSERT_EQ(Level(0, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(TexImage(0, GL_RGB, 3), image);
    EXPECT_EQ(TexImage(1, GL_RGB, 3), (Bytes{55, 65, 75}));
    glDeleteTextures(1, &texture);
  }
  munmap(base, 2 * page);
}

TEST_F(SlotsTest, SlotNumbersOutsideTheTablesAreIgnored) {
  const std::string bmp = Write("a.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24));
  const std::string tga = Write("a.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {}));
  const auto bmpSlots = TextureID2;
  std::vector<std::uint8_t> tgaSlots(sizeof TextureTGA2);
  std::memcpy(tgaSlots.data(), &TextureTGA2, sizeof TextureTGA2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glrec::Start();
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

TEST_F(SlotsTest, SelectOnlyBindsAndTheSwitchesOnlySwitch) {
  TextureLoadID(Write("s.bmp", velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24)).c_str(), 20);
  TextureLoadTGAID(Write("s.tga", velvik_tools::EncodeTga(texture_test::Pattern(2, 2, false), {})).c_str(), 20);
  for (bool on : {false, true}) {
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
