// The TGA reader on real files: decoded bytes, every failure's message, and what each load
// leaves behind (the file closed, no released buffer still referenced).
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/responder.h"
#include "tests/support/window_fixture.h"
#include "tests/texture/texture_files.h"
#include "velvik/velvik.h"

using namespace velvik;
using texture_test::Append;
using texture_test::Bytes;
using texture_test::Tga;

namespace {

// One load as the tests see it: the decoded pixels are copied into `data` so the reader's buffer
// can be released inside Load, and the descriptor counts taken just before and after LoadTGA show
// a file left open as fdsAfter above fdsBefore.
struct Loaded {
  bool ok = false;
  TGATexture texture{};
  Bytes data;  // the decoded buffer, copied; the buffer itself is released
  std::vector<velvik_test::MessageBoxSeen> messages;
  int fdsBefore = 0, fdsAfter = 0;
};

std::string Path(const char* name) { return velvik_test::ScratchDir() + "/" + name; }

// Loads `path` with every message answered, into a record that starts with TexID 77 and
// the marker `previous` as its buffer.
Loaded Load(const std::string& path, std::uint8_t* previous = nullptr) {
  Loaded r;
  // The responder lives until Load returns, so every message box LoadTGA raises is answered with
  // IDOK and recorded, and the record is copied out before the responder goes away.
  velvik_test::ScopedResponder responder(IDOK);
  // These are markers: TexID 77 must survive every load, and `previous` lets a test see whether a
  // failed load keeps the caller's pointer or sets it to null.
  r.texture.TexID = 77;
  r.texture.ImageData = previous;
  r.fdsBefore = texture_test::OpenFds();
  r.ok = LoadTGA(r.texture, path.c_str());
  r.fdsAfter = texture_test::OpenFds();
  r.messages = responder.seen;
  if (r.ok && r.texture.ImageData) {
    // The size is computed in size_t from the first factor on, so large images do not wrap in 32
    // bits; a 2 x 1 image of Bpp 24 gives 2 * 1 * 3 = 6 bytes.
    const std::size_t size = std::size_t{r.texture.Width} * r.texture.Height * (r.texture.Bpp / 8);
    r.data.assign(r.texture.ImageData, r.texture.ImageData + size);
    std::free(r.texture.ImageData);
  }
  return r;
}

// Every case overwrites the same scratch file image.tga. It uses EXPECT rather than ASSERT because
// gtest's ASSERT macros need a function returning void.
Loaded LoadBytes(const Bytes& file) {
  const std::string path = Path("image.tga");
  EXPECT_TRUE(texture_test::WriteFile(path, file));
  return Load(path);
}

struct DecodeCase {
  const char* name;
  Bytes file;
  std::uint32_t width, height, bpp, typ;
  Bytes expected;
};

TEST(TgaReader, DecodesSmallImagesByteForByte) {
  // Pixels are stored B, G, R(, A) and come out R, G, B(, A), so file bytes 1, 2, 3 give 3, 2, 1.
  // In type 10, a packet header with the top bit set repeats one pixel (low 7 bits + 1) times, so
  // 0x82 gives three copies; without that bit, the same count of raw pixels follows, so 0x01 means
  // two. Rows come back in file order whatever the descriptor's top-down bit 0x20 says.
  const DecodeCase cases[] = {
      {"uncompressed 24-bit pair", Tga(2, 2, 1, 24, {1, 2, 3, 4, 5, 6}), 2, 1, 24, GL_RGB, {3, 2, 1, 6, 5, 4}},
      {"uncompressed 32-bit keeps alpha", Tga(2, 1, 1, 32, {0x10, 0x20, 0x30, 0x40}), 1, 1, 32, GL_RGBA,
       {0x30, 0x20, 0x10, 0x40}},
      {"run of three 32-bit pixels", Tga(10, 3, 1, 32, {0x82, 0x0A, 0x0B, 0x0C, 0x0D}), 3, 1, 32, GL_RGBA,
       {0x0C, 0x0B, 0x0A, 0x0D, 0x0C, 0x0B, 0x0A, 0x0D, 0x0C, 0x0B, 0x0A, 0x0D}},
      {"raw packet of two 24-bit pixels", Tga(10, 2, 1, 24, {0x01, 1, 2, 3, 4, 5, 6}), 2, 1, 24, GL_RGB,
       {3, 2, 1, 6, 5, 4}},
      {"bytes after the last pixel are ignored", Tga(10, 2, 1, 24, {0x81, 7, 8, 9, 0xFF, 0xEE, 0xDD}), 2, 1, 24,
       GL_RGB, {9, 8, 7, 9, 8, 7}},
      {"packets run across rows", Tga(10, 2, 2, 24, {0x82, 1, 2, 3, 0x00, 4, 5, 6}), 2, 2, 24, GL_RGB,
       {3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4}},
      {"raw and run packets mixed", Tga(10, 4, 1, 24, {0x00, 1, 2, 3, 0x81, 4, 5, 6, 0x00, 7, 8, 9}), 4, 1, 24,
       GL_RGB, {3, 2, 1, 6, 5, 4, 6, 5, 4, 9, 8, 7}},
      {"top-down rows stay in file order", Tga(2, 1, 2, 24, {1, 2, 3, 4, 5, 6}, 0x20), 1, 2, 24, GL_RGB,
       {3, 2, 1, 6, 5, 4}},
      {"descriptor's alpha bits ignored: 4th byte is alpha", Tga(2, 1, 1, 32, {1, 2, 3, 4}, 0x00), 1, 1, 32,
       GL_RGBA, {3, 2, 1, 4}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded r = LoadBytes(c.file);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.texture.Width, c.width);
    EXPECT_EQ(r.texture.Height, c.height);
    EXPECT_EQ(r.texture.Bpp, c.bpp);
    EXPECT_EQ(r.texture.Typ, c.typ);
    EXPECT_EQ(r.texture.TexID, 77u);
    EXPECT_EQ(r.data, c.expected);
    EXPECT_EQ(r.fdsAfter, r.fdsBefore);
    // FTGA, a global of the reader, must be null again after every load.
    EXPECT_EQ(FTGA, nullptr);
  }
}

// Prefix takes its argument by value, so the header it cuts from is left whole.
Bytes Prefix(Bytes bytes, std::size_t n) {
  bytes.resize(n);
  return bytes;
}

struct FailCase {
  const char* name;
  Bytes file;
  const char* text;
  const char* caption;
};

TEST(TgaReader, EveryFailureShowsItsOneMessageAndClosesTheFile) {
  // A 2 x 2 image of 24 bits needs 12 pixel bytes; dropping the last one leaves 11.
  Bytes fullType2 = Tga(2, 2, 2, 24, Bytes(12, 9));
  fullType2.pop_back();  // one byte short of the pixel data
  Bytes idLength = Tga(2, 1, 1, 24, {1, 2, 3});
  // Bytes 0 (ID length), 1 (colour map type), 8 (X origin) and 11 (Y origin) lie among the 12
  // bytes Tga otherwise fills with zeros apart from the type. The cases below expect any of them
  // set to be refused with the same message as a wrong type.
  idLength[0] = 1;
  Bytes colourMap = Tga(2, 1, 1, 24, {1, 2, 3});
  colourMap[1] = 1;
  Bytes xOrigin = Tga(2, 1, 1, 24, {1, 2, 3});
  xOrigin[8] = 1;
  Bytes yOrigin = Tga(2, 1, 1, 24, {1, 2, 3});
  yOrigin[11] = 1;

  // As the messages show, the header is read in two steps: 12 bytes, then the 6 of width, height,
  // bits and descriptor. So 11 bytes fail the first read, and 12 or 17 bytes fail the second. For
  // sizes, 32768 * 32768 * 4 is 2^32, which is 0 in 32 bits, and 32768 * 16384 * 4 is 2^31. In
  // type 10, width 3 with the single packet 0x81 (two pixels) ends where a third header is due.
  const FailCase cases[] = {
      {"empty file", {}, "Could not read file header", "ERROR"},
      {"eleven header bytes", Prefix(Tga(2, 1, 1, 24), 11),
       "Could not read file header", "ERROR"},
      {"image ID present", idLength, "TGA file be type 2 or type 10", "Invalid Image"},
      {"colour map present", colourMap, "TGA file be type 2 or type 10", "Invalid Image"},
      {"X origin", xOrigin, "TGA file be type 2 or type 10", "Invalid Image"},
      {"Y origin", yOrigin, "TGA file be type 2 or type 10", "Invalid Image"},
      {"type 1", Tga(1, 1, 1, 24, {1, 2, 3}), "TGA file be type 2 or type 10", "Invalid Image"},
      {"type 3", Tga(3, 1, 1, 24, {1, 2, 3}), "TGA file be type 2 or type 10", "Invalid Image"},
      {"type 11", Tga(11, 1, 1, 24, {1, 2, 3}), "TGA file be type 2 or type 10", "Invalid Image"},
      {"only the 12 header bytes", Prefix(Tga(2, 1, 1, 24), 12),
       "Could not read info header", "ERROR"},
      {"info header cut short", Prefix(Tga(10, 1, 1, 24), 17),
       "Could not read info header", "ERROR"},
      {"width 0", Tga(2, 0, 1, 24, {1, 2, 3}), "Invalid texture information", "ERROR"},
      {"height 0", Tga(10, 1, 0, 24, {0x80, 1, 2, 3}), "Invalid texture information", "ERROR"},
      {"16-bit", Tga(2, 1, 1, 16, {1, 2}), "Invalid texture information", "ERROR"},
      {"8-bit", Tga(2, 1, 1, 8, {1}), "Invalid texture information", "ERROR"},
      {"size wraps to 0 in 32 bits", Tga(2, 32768, 32768, 32), "Could not allocate memory for image", "ERROR"},
      {"size of 2^31 bytes", Tga(10, 32768, 16384, 32), "Could not allocate memory for image", "ERROR"},
      {"largest header", Tga(10, 65535, 65535, 32), "Could not allocate memory for image", "ERROR"},
      {"type 2 one byte short", fullType2, "Could not read image data", "ERROR"},
      {"type 2 without pixels", Tga(2, 1, 1, 32), "Could not read image data", "ERROR"},
      {"type 10 ends at a packet boundary", Tga(10, 3, 1, 24, {0x81, 1, 2, 3}), "Could not read RLE header",
       "ERROR"},
      {"type 10 without packets", Tga(10, 1, 1, 24), "Could not read RLE header", "ERROR"},
      {"type 10 ends inside a raw packet", Tga(10, 3, 1, 24, {0x02, 1, 2, 3, 4, 5}), "Could not read image data",
       "ERROR"},
      {"type 10 run without its value", Tga(10, 3, 1, 32, {0x82, 1, 2, 3}), "Could not read from file", "ERROR"},
      {"type 10 run longer than the image", Tga(10, 2, 1, 24, {0x82, 1, 2, 3}), "Too many pixels read", "ERROR"},
      {"type 10 second run past the end", Tga(10, 2, 1, 24, {0x80, 1, 2, 3, 0x81, 4, 5, 6}), "Too many pixels read",
       "ERROR"},
      {"type 10 raw packet longer than the image", Tga(10, 2, 1, 24, {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
       "Too many pixels read", "ERROR"},
      // The surplus pixel of a raw packet is read before it is refused.
      {"type 10 raw packet ends where its surplus pixel begins", Tga(10, 2, 1, 24, {0x02, 1, 2, 3, 4, 5, 6}),
       "Could not read image data", "ERROR"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded r = LoadBytes(c.file);
    EXPECT_FALSE(r.ok);
    // Each failure must show exactly one message, of type 0 (MB_OK with no icon).
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, c.text);
    EXPECT_EQ(r.messages[0].caption, c.caption);
    EXPECT_EQ(r.messages[0].type, 0u);
    EXPECT_EQ(r.texture.TexID, 77u);
    EXPECT_EQ(r.texture.ImageData, nullptr);  // never a released buffer
    EXPECT_EQ(r.fdsAfter, r.fdsBefore);
    EXPECT_EQ(FTGA, nullptr);
  }
}

TEST(TgaReader, AFailedLoadLeavesTheCallersBufferAloneOrForgetsItsOwn) {
  // The caller's buffer is a stack array, so a reader that freed the pointer it was handed would
  // free memory it never allocated.
  std::uint8_t mine[4] = {};
  // Failing before any buffer is made: the caller's pointer stays as it was.
  EXPECT_EQ(Load(Path("missing.tga"), mine).texture.ImageData, mine);
  // Failing after the load made (and released) its buffer: nothing points at it.
  const std::string path = Path("short.tga");
  // 4 x 4 pixels of 32 bits need 64 bytes but only 10 follow the header, so the load fails at the
  // pixel data, after its buffer was made.
  ASSERT_TRUE(texture_test::WriteFile(path, Tga(2, 4, 4, 32, Bytes(10, 1))));
  const Loaded r = Load(path, mine);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texture.ImageData, nullptr);
  // The failed file's sizes may remain; the texture name never changes.
  EXPECT_EQ(r.texture.Width, 4u);
  EXPECT_EQ(r.texture.TexID, 77u);
}

TEST(TgaReader, MissingFileAndSystemReadErrorEachShowOneMessage) {
  // The count is taken once for the whole test, so neither the missing file nor the directory may
  // leave a descriptor open.
  const int fds = texture_test::OpenFds();
  const Loaded missing = Load(Path("no such file.tga"));
  EXPECT_FALSE(missing.ok);
  ASSERT_EQ(missing.messages.size(), 1u);
  EXPECT_EQ(missing.messages[0].text, "Could not open texture file");
  EXPECT_EQ(missing.messages[0].caption, "ERROR");

  // On Linux a directory opens but every read fails with an error of the system, not a
  // short file; the Windows C runtime does not open a directory at all.
  const std::string dir = velvik_test::ScratchDir();
  // This asks the C runtime directly whether it opens a directory, and closes the probe at once so
  // it does not show in the final count.
  std::FILE* probe = std::fopen(dir.c_str(), "rb");
  const bool opens = probe != nullptr;
  if (probe) std::fclose(probe);
  const Loaded directory = Load(dir);
  EXPECT_FALSE(directory.ok);
  ASSERT_EQ(directory.messages.size(), 1u);
  EXPECT_EQ(directory.messages[0].text, opens ? "Could not read file header" : "Could not open texture file");
  EXPECT_EQ(directory.messages[0].caption, "ERROR");
  EXPECT_EQ(texture_test::OpenFds(), fds);
  EXPECT_EQ(FTGA, nullptr);
}

TEST(TgaReader, ReadsEveryKindTheWritersMake) {
  // Odd sizes: rows of 24-bit pixels that are not a multiple of 4 bytes, packets of every length.
  const velvik_tools::Image img = texture_test::Pattern(37, 5, true);
  // Each of 24 and 32 bits, raw and run-length, bottom-up and top-down: eight files of the same
  // picture.
  for (int bits : {24, 32})
    for (bool rle : {false, true})
      for (bool topDown : {false, true}) {
        SCOPED_TRACE(testing::Message() << bits << " bits, rle " << rle << ", top-down " << topDown);
        const Loaded r = LoadBytes(velvik_tools::EncodeTga(img, {bits, rle, topDown}));
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.texture.Width, 37u);
        ASSERT_EQ(r.texture.Height, 5u);
        Bytes expected;
        for (int i = 0; i < img.height; ++i) {
          // Bottom-up files start with the bottom row, so for height 5, file row 0 is y = 4.
          const int y = topDown ? i : img.height - 1 - i;  // rows in file order
          for (int x = 0; x < img.width; ++x) {
            const velvik_tools::RGBA p = img.at(x, y);
            Append(expected, {p.r, p.g, p.b});
            // A 24-bit file carries no alpha, so only 32-bit files expect p.a.
            if (bits == 32) expected.push_back(p.a);
          }
        }
        EXPECT_EQ(r.data, expected);
      }
}

TEST(TgaReader, HeaderRecordsHoldTheLastFile) {
  const Loaded r = LoadBytes(Tga(2, 3, 2, 32, Bytes(24, 0), 0x28));
  ASSERT_TRUE(r.ok);
  // As the expected values show, TGAHeader keeps the 12 leading bytes, where index 2 is the type,
  // and TGA.Header keeps the 6 that follow, where index 5 is the descriptor 0x28.
  EXPECT_EQ(TGAHeader.Header[2], 2);
  EXPECT_EQ(TGA.Header[5], 0x28);
  EXPECT_EQ(TGA.Width, 3u);
  EXPECT_EQ(TGA.Heigh, 2u);
  EXPECT_EQ(TGA.Bpp, 32u);
  EXPECT_EQ(TGA.BytesPerPixel, 4u);
  // ImageSize is Width * Height * BytesPerPixel: 3 * 2 * 4 = 24.
  EXPECT_EQ(TGA.ImageSize, 24u);
}

}  // namespace
