// BMP files read as device-independent bitmap sections (LoadImageA, GetObjectA,
// DeleteObject), and the framework's header peek GetBmpDepth and in-place SwapRGB.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi32/bitmap_object.h"
#include "platform/gdi32/bmp_reader.h"
#include "platform/win32.h"
#include "tests/support/window_fixture.h"
#include "tests/texture/texture_files.h"
#include "velvik/velvik.h"

using texture_test::Append;
using texture_test::BmpLayout;
using texture_test::BuildBmp;
using texture_test::Bytes;

namespace {

// From file, as a DIB section, with LR_LOADTRANSPARENT: the flag set the writer-file tests load
// with.
constexpr UINT kTextureFlags = LR_CREATEDIBSECTION | LR_LOADTRANSPARENT | LR_LOADFROMFILE;

// Files go into the fixture's scratch directory.
std::string Path(const char* name) { return velvik_test::ScratchDir() + "/" + name; }

// Loads `file` through a real file and LoadImageA.
HBITMAP LoadFile(const Bytes& file, UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION) {
  const std::string path = Path("image.bmp");
  EXPECT_TRUE(texture_test::WriteFile(path, file));
  return static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), path.c_str(), IMAGE_BITMAP, 0, 0, flags));
}

// Copies the whole padded image: bmWidthBytes × bmHeight bytes.
Bytes Memory(const BITMAP& bm) {
  const auto* p = static_cast<const std::uint8_t*>(bm.bmBits);
  return Bytes(p, p + static_cast<std::size_t>(bm.bmWidthBytes) * bm.bmHeight);
}

// What the writers' image should look like in a bitmap's memory: bottom row first, B, G, R(, A),
// rows padded with zeros to 4 bytes (8 bits: indices into `palette`).
Bytes ExpectedMemory(const velvik_tools::Image& img, int bits, const std::vector<velvik_tools::RGBA>& palette = {}) {
  Bytes out;
  for (int y = img.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < img.width; ++x) {
      const velvik_tools::RGBA p = img.at(x, y);
      if (bits == 8) {
        std::size_t i = 0;
        while (i < palette.size() && !(palette[i].r == p.r && palette[i].g == p.g && palette[i].b == p.b)) ++i;
        out.push_back(static_cast<std::uint8_t>(i));
      } else {
        Append(out, {p.b, p.g, p.r});
        if (bits == 32) out.push_back(p.a);
      }
    }
    // Pads each row to a multiple of 4 with zeros. For example, 5 pixels of 24 bits is 15 bytes,
    // which becomes 16.
    out.resize(start + (out.size() - start + 3) / 4 * 4, 0);
  }
  return out;
}

TEST(BmpLoad, WriterFilesReadBackAsTheirPixelsInEveryPadding) {
  // At 24 bits, widths 1, 2, 3 and 4 give 3, 6, 9 and 12 bytes, covering every remainder mod 4,
  // and 5 and 7 repeat two of them. 32-bit rows never need padding.
  for (int bits : {24, 32})
    for (int width : {1, 2, 3, 4, 5, 7}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
      const velvik_tools::Image img = texture_test::Pattern(width, 3, true);
      const HBITMAP bmp = LoadFile(velvik_tools::EncodeBmp(img, bits), kTextureFlags);
      ASSERT_NE(bmp, nullptr);
      BITMAP bm{};
      ASSERT_EQ(GetObjectA(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
      EXPECT_EQ(bm.bmType, 0);
      EXPECT_EQ(bm.bmWidth, width);
      EXPECT_EQ(bm.bmHeight, 3);
      // Width 5 at 24 bits: (15 + 3) / 4 * 4 = 16.
      EXPECT_EQ(bm.bmWidthBytes, (width * bits / 8 + 3) / 4 * 4);
      EXPECT_EQ(bm.bmPlanes, 1);
      EXPECT_EQ(bm.bmBitsPixel, bits);
      ASSERT_NE(bm.bmBits, nullptr);
      EXPECT_EQ(Memory(bm), ExpectedMemory(img, bits));
      EXPECT_TRUE(DeleteObject(bmp));
      // After DeleteObject the handle must name nothing.
      EXPECT_EQ(GetObjectA(bmp, sizeof bm, &bm), 0) << "a deleted bitmap is gone";
    }
}

TEST(BmpLoad, PaletteImagesKeepIndicesAndColourTable) {
  velvik_tools::Image img(5, 2);
  const velvik_tools::RGBA red{255, 0, 0, 255}, green{0, 200, 0, 255}, blue{1, 2, 250, 255};
  img.at(0, 0) = red;  // top-left
  img.at(1, 0) = green;
  img.at(4, 1) = blue;
  const std::vector<velvik_tools::RGBA> palette = {red, green, {0, 0, 0, 255}, blue};  // first appearance

  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "LR_LOADTRANSPARENT" : "plain");
    const HBITMAP bmp = LoadFile(velvik_tools::EncodeBmp(img, 8),
                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION | (transparent ? LR_LOADTRANSPARENT : 0));
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObjectA(bmp, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    // 5 one-byte indices pad to 8.
    EXPECT_EQ(bm.bmWidthBytes, 8);
    EXPECT_EQ(Memory(bm), ExpectedMemory(img, 8, palette));
    const auto* object = platform::Find<platform::BitmapObject>(bmp);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->Colors.size(), palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // The first pixel stored (bottom-left, black, index 2) turns white when loaded transparent.
      const velvik_tools::RGBA want = (transparent && i == 2) ? velvik_tools::RGBA{255, 255, 255, 255} : palette[i];
      EXPECT_EQ(object->Colors[i].rgbRed, want.r) << i;
      EXPECT_EQ(object->Colors[i].rgbGreen, want.g) << i;
      EXPECT_EQ(object->Colors[i].rgbBlue, want.b) << i;
    }
    DeleteObject(bmp);
  }
}

// The layout describes the file to build. The remaining fields give the expected result.
struct VariantCase {
  const char* name;
  BmpLayout layout;
  int bits;
  Bytes memory;                        // expected pixel memory, bottom row first
  std::vector<std::uint32_t> colors;   // expected colour table, 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // expected R, G, B, A masks (16 and 32 bits)
};

// clrUsed is set from the number of colours given. Fields not set here keep BmpLayout's defaults.
BmpLayout Layout(std::uint32_t infoSize, int w, int h, int bits, std::uint32_t compression, Bytes pixels,
             std::vector<std::uint32_t> colors = {}, std::vector<std::uint32_t> masks = {}) {
  BmpLayout s;
  s.infoSize = infoSize;
  s.width = w;
  s.height = h;
  s.bits = static_cast<std::uint16_t>(bits);
  s.compression = compression;
  s.pixels = std::move(pixels);
  s.colors = std::move(colors);
  s.clrUsed = static_cast<std::uint32_t>(s.colors.size());
  s.masks = std::move(masks);
  return s;
}

TEST(BmpLoad, ReadsEveryDepthCompressionAndHeaderSize) {
  const std::vector<std::uint32_t> two = {0x000000, 0xFFFFFF};
  const std::vector<std::uint32_t> sixteen = {0x000000, 0x110000, 0x002200, 0x000033, 0x440000, 0x005500, 0x000066,
                                              0x770000, 0x008800, 0x000099, 0xAA0000, 0x00BB00, 0x0000CC, 0xDD0000,
                                              0x00EE00, 0x0000FF};
  const std::vector<std::uint32_t> ten(10, 0x123456);
  const std::vector<std::uint32_t> std32 = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  const std::vector<std::uint32_t> m555 = {0x7C00, 0x3E0, 0x1F, 0};
  const std::vector<std::uint32_t> m565 = {0xF800, 0x7E0, 0x1F, 0};

  // Two rows of two 24-bit pixels: 6 bytes plus 2 of padding each.
  Bytes topDown24 = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};  // file: top row first
  VariantCase cases[] = {
      {"1-bit", Layout(40, 3, 2, 1, BI_RGB, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, two), 1,
       {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, two, {}},
      {"4-bit, full table", Layout(40, 3, 2, 4, BI_RGB, {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0}, sixteen), 4,
       {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0}, sixteen, {}},
      {"8-bit, 10 colours", Layout(40, 3, 1, 8, BI_RGB, {9, 0, 5, 0}, ten), 8, {9, 0, 5, 0}, ten, {}},
      {"16-bit 5-5-5", Layout(40, 1, 2, 16, BI_RGB, {0x1F, 0x7C, 0, 0, 0xE0, 0x03, 0, 0}), 16,
       {0x1F, 0x7C, 0, 0, 0xE0, 0x03, 0, 0}, {}, m555},
      {"16-bit 5-6-5 masks after a 40-byte header",
       Layout(40, 2, 1, 16, BI_BITFIELDS, {0x00, 0xF8, 0x1F, 0x00}, {}, {0xF800, 0x7E0, 0x1F}), 16,
       {0x00, 0xF8, 0x1F, 0x00}, {}, m565},
      {"24-bit top-down", [&] {
         // A negative height marks a top-down file. Memory is bottom row first, so the two rows
         // swap.
         BmpLayout s = Layout(40, 2, -2, 24, BI_RGB, topDown24);
         return s;
       }(),
       24, {7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}, {}, {}},
      {"8-bit top-down in a 124-byte header",
       Layout(124, 2, -2, 8, BI_RGB, {1, 2, 0, 0, 3, 4, 0, 0}, {0, 1, 2, 3, 4}), 8, {3, 4, 0, 0, 1, 2, 0, 0},
       {0, 1, 2, 3, 4}, {}},
      {"32-bit R, G, B, A byte order (108-byte header)",
       Layout(108, 2, 1, 32, BI_BITFIELDS, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), 32,
       {3, 2, 1, 4, 7, 6, 5, 8}, {}, std32},
      {"32-bit 10-10-10 without alpha (52-byte header)",
       Layout(52, 1, 1, 32, BI_BITFIELDS, {0xFF, 0x03, 0x00, 0x20}, {}, {0x3FF00000, 0xFFC00, 0x3FF}), 32,
       // red 0x200 of 1023 -> 128, green 0, blue 0x3FF -> 255; no alpha mask: opaque
       {255, 0, 128, 255}, {}, std32},
      {"32-bit standard masks with alpha (56-byte header)",
       Layout(56, 1, 1, 32, BI_BITFIELDS, {10, 20, 30, 40}, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}), 32,
       {10, 20, 30, 40}, {}, std32},
      {"32-bit plain keeps its fourth byte (124-byte header)", Layout(124, 1, 1, 32, BI_RGB, {10, 20, 30, 40}), 32,
       {10, 20, 30, 40}, {}, std32},
      {"RLE8: runs, literals, line ends, delta, end of bitmap",
       Layout(40, 4, 3, 8, BI_RLE8,
            {2, 5, 1, 7, 1, 8, 0, 0,            // row 0: 5 5 7 8
             0, 3, 1, 2, 3, 0, 0, 0,            // row 1: literal 1 2 3 (padded), line end
             0, 2, 1, 0, 2, 9, 0, 1},           // delta to (1, 2), run 9 9, end
            ten),
       8, {5, 5, 7, 8, 1, 2, 3, 0, 0, 9, 9, 0}, ten, {}},
      {"RLE8: a run past the row end is cut; the data may end without an end code",
       Layout(40, 2, 2, 8, BI_RLE8, {6, 4, 0, 0, 1, 3}, ten), 8, {4, 4, 0, 0, 3, 0, 0, 0}, ten, {}},
      {"RLE8: a delta past the last row ends the picture",
       Layout(40, 2, 2, 8, BI_RLE8, {1, 1, 0, 2, 0, 9, 1, 2}, ten), 8, {1, 0, 0, 0, 0, 0, 0, 0}, ten, {}},
      {"RLE4: nibble runs and literals",
       Layout(40, 4, 2, 4, BI_RLE4, {4, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 1}, sixteen), 4,
       {0xAB, 0xAB, 0, 0, 0x12, 0x30, 0, 0}, sixteen, {}},
  };
  for (VariantCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = BuildBmp(c.layout);
    auto object = platform::ReadBmp(file.data(), file.size(), false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->BitsPerPixel, c.bits);
    EXPECT_EQ(object->Width, c.layout.width);
    EXPECT_EQ(object->Height, std::abs(c.layout.height));
    // Copies Stride × Height bytes, padding included.
    const Bytes memory(object->Bits.get(), object->Bits.get() + static_cast<std::size_t>(object->Stride) * object->Height);
    EXPECT_EQ(memory, c.memory);
    std::vector<std::uint32_t> colors;
    for (const RGBQUAD& q : object->Colors)
      colors.push_back(static_cast<std::uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue));
    EXPECT_EQ(colors, c.colors);
    // Masks are checked only for the cases that list them.
    if (!c.masks.empty()) {
      EXPECT_EQ(object->RedMask, c.masks[0]);
      EXPECT_EQ(object->GreenMask, c.masks[1]);
      EXPECT_EQ(object->BlueMask, c.masks[2]);
      EXPECT_EQ(object->AlphaMask, c.masks[3]);
    }
  }
}

Bytes Prefix(Bytes bytes, std::size_t n) {
  bytes.resize(n);
  return bytes;
}

struct RefuseCase {
  const char* name;
  Bytes file;
};

TEST(BmpLoad, InconsistentOrUnsupportedFilesGiveNoBitmap) {
  const BmpLayout good = Layout(40, 2, 2, 24, BI_RGB, Bytes(16, 7));
  // Copies good, applies one change and builds the file, so each refusal differs from good by that
  // change alone.
  auto with = [&](auto change) {
    BmpLayout s = good;
    change(s);
    return BuildBmp(s);
  };
  const std::vector<std::uint32_t> ten(10, 1);
  const RefuseCase cases[] = {
      {"not B, M", with([](BmpLayout& s) { s.magic = 0x4D43; })},
      {"OS/2 core header", with([](BmpLayout& s) { s.infoSize = 12; })},
      {"64-byte header", with([](BmpLayout& s) { s.infoSize = 64; })},
      {"header larger than the file", Prefix(BuildBmp(Layout(124, 1, 1, 24, BI_RGB, {})), 100)},
      {"2 planes", with([](BmpLayout& s) { s.planes = 2; })},
      {"2 bits", with([](BmpLayout& s) { s.bits = 2; })},
      {"0 bits", with([](BmpLayout& s) { s.bits = 0; })},
      {"width 0", with([](BmpLayout& s) { s.width = 0; })},
      {"negative width", with([](BmpLayout& s) { s.width = -2; })},
      {"height 0", with([](BmpLayout& s) { s.height = 0; })},
      {"most negative height", with([](BmpLayout& s) { s.height = std::numeric_limits<std::int32_t>::min(); })},
      {"JPEG", with([](BmpLayout& s) { s.compression = BI_JPEG; })},
      {"PNG", with([](BmpLayout& s) { s.compression = BI_PNG; })},
      {"compression 6", with([](BmpLayout& s) { s.compression = 6; })},
      {"RLE8 on 24 bits", with([](BmpLayout& s) { s.compression = BI_RLE8; })},
      {"RLE4 on 8 bits", BuildBmp(Layout(40, 2, 2, 8, BI_RLE4, {0, 1}, ten))},
      {"bit fields on 24 bits", with([](BmpLayout& s) {
         s.compression = BI_BITFIELDS;
         s.masks = {0xFF0000, 0xFF00, 0xFF};
       })},
      {"top-down RLE8", BuildBmp(Layout(40, 2, -2, 8, BI_RLE8, {0, 1}, ten))},
      {"pixel data one byte short", with([](BmpLayout& s) { s.pixels.pop_back(); })},
      {"no pixel data", with([](BmpLayout& s) { s.pixels.clear(); })},
      {"pixel offset past the end", with([](BmpLayout& s) { s.offBits = 14 + 40 + 17; })},
      {"pixel offset inside the header", with([](BmpLayout& s) { s.offBits = 30; })},
      {"more colours than the depth allows", BuildBmp(Layout(40, 1, 1, 1, BI_RGB, {0, 0, 0, 0}, {0, 1, 2}))},
      {"colour table past the end", [] {
         BmpLayout s = Layout(40, 1, 1, 8, BI_RGB, {});
         // 200 entries of 4 bytes run far beyond the file.
         s.clrUsed = 200;
         return BuildBmp(s);
       }()},
      {"pixel offset inside the colour table", [&] {
         BmpLayout s = Layout(40, 1, 1, 8, BI_RGB, {0, 0, 0, 0}, ten);
         // The 10-colour table occupies bytes 54 to 93, so offset 62 points into it.
         s.offBits = 14 + 40 + 8;
         return BuildBmp(s);
       }()},
      {"masks missing after a 40-byte header", [] {
         BmpLayout s = Layout(40, 1, 1, 16, BI_BITFIELDS, {});
         return BuildBmp(s);
       }()},
      {"mask with a gap", BuildBmp(Layout(40, 1, 1, 16, BI_BITFIELDS, {0, 0, 0, 0}, {}, {0xF00F, 0x7E0, 0x1F}))},
      {"mask wider than the pixel", BuildBmp(Layout(40, 1, 1, 16, BI_BITFIELDS, {0, 0, 0, 0}, {}, {0x1F800, 0x7E0, 0x1F}))},
      {"RLE literal cut short", BuildBmp(Layout(40, 4, 1, 8, BI_RLE8, {0, 4, 1, 2}, ten))},
      {"RLE delta cut short", BuildBmp(Layout(40, 4, 2, 8, BI_RLE8, {0, 2, 1}, ten))},
      {"RLE code cut short", BuildBmp(Layout(40, 4, 1, 8, BI_RLE8, {2, 1, 3}, ten))},
      {"RLE data size beyond the file", [&] {
         BmpLayout s = Layout(40, 4, 1, 8, BI_RLE8, {2, 1, 0, 1}, ten);
         // sizeImage of 5 claims more than the 4 data bytes present.
         s.sizeImage = 5;
         return BuildBmp(s);
       }()},
      // Small file, huge picture: refused before any pixel memory is taken.
      {"RLE picture over the size limit", BuildBmp(Layout(40, 40000, 40000, 8, BI_RLE8, {0, 1}, ten))},
      {"uncompressed picture larger than its file", with([](BmpLayout& s) {
         // 30000 × 30000 at 3 bytes per pixel is about 2.7e9 bytes, from a 70-byte file.
         s.width = 30000;
         s.height = 30000;
       })},
  };
  for (const RefuseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ReadBmp(c.file.data(), c.file.size(), true), nullptr);
  }
  // The same checks hold for the file path.
  EXPECT_EQ(LoadFile(cases[0].file), nullptr);
  // The unmodified base is fine, so each refusal above is its own change's doing.
  const Bytes base = BuildBmp(good);
  EXPECT_NE(platform::ReadBmp(base.data(), base.size(), true), nullptr);
}

TEST(BmpLoad, EveryTruncationOfAFileIsRefused) {
  // Every proper prefix must be refused, and the full file accepted.
  for (const Bytes& file : {velvik_tools::EncodeBmp(texture_test::Pattern(3, 3, false), 24),
                            velvik_tools::EncodeBmp(texture_test::Pattern(5, 2, false), 8),
                            velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, true), 32)}) {
    ASSERT_FALSE(file.empty());
    for (std::size_t n = 0; n < file.size(); ++n) {
      const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_EQ(platform::ReadBmp(prefix.data(), prefix.size(), false), nullptr) << n << " of " << file.size();
    }
    EXPECT_NE(platform::ReadBmp(file.data(), file.size(), false), nullptr);
  }
}

TEST(BmpLoad, CallsRefuseWhatTheyDoNotServe) {
  const Bytes file = velvik_tools::EncodeBmp(texture_test::Pattern(2, 2, false), 24);
  const std::string path = Path("ok.bmp");
  ASSERT_TRUE(texture_test::WriteFile(path, file));
  const HINSTANCE inst = GetModuleHandleA(nullptr);
  // Refused requests: an icon type, a load without LR_LOADFROMFILE, a nonzero size, a missing
  // file, a directory and a null name.
  EXPECT_EQ(LoadImageA(inst, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(inst, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);  // not from a file
  EXPECT_EQ(LoadImageA(inst, path.c_str(), IMAGE_BITMAP, 4, 4, LR_LOADFROMFILE), nullptr);      // no scaling
  EXPECT_EQ(LoadImageA(inst, (path + ".missing").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(inst, velvik_test::ScratchDir().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(inst, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);

  ASSERT_TRUE(texture_test::WriteFile(path, file));
  const HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(inst, path.c_str(), IMAGE_BITMAP, 0, 0, kTextureFlags));
  ASSERT_NE(bmp, nullptr);
  BITMAP bm{};
  // A null buffer with size 0 returns the size of BITMAP.
  EXPECT_EQ(GetObjectA(bmp, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
  // A buffer one byte short returns 0 and leaves bm untouched.
  EXPECT_EQ(GetObjectA(bmp, sizeof(BITMAP) - 1, &bm), 0);
  EXPECT_EQ(bm.bmBits, nullptr) << "nothing written into a short buffer";
  EXPECT_EQ(GetObjectA(0, sizeof bm, &bm), 0);
  // A handle number offset by 1000 from a live bitmap is not recognised.
  EXPECT_EQ(GetObjectA(reinterpret_cast<HBITMAP>(platform::HandleNumber(bmp) + 1000), sizeof bm, &bm), 0);
  EXPECT_TRUE(DeleteObject(bmp));
  // A second delete of the same handle fails.
  EXPECT_FALSE(DeleteObject(bmp));
}

TEST(BmpDepth, ReadsTheRecordedDepthAndClosesTheFile) {
  const velvik_tools::Image img = texture_test::Pattern(3, 2, false);
  Bytes os2 = velvik_tools::EncodeBmp(img, 24);
  // Byte 14 is the low byte of biSize, right after the 14-byte file header. A value of 12 marks
  // the core header, which must report depth 0.
  os2[14] = 12;  // biSize 12: the OS/2 core header
  Bytes notBmp = velvik_tools::EncodeBmp(img, 24);
  // Changing the second signature byte makes the file unrecognised.
  notBmp[1] = 'N';
  const Bytes bmp24 = velvik_tools::EncodeBmp(img, 24);
  const struct {
    const char* name;
    Bytes file;
    int depth;
  } cases[] = {
      {"24-bit", bmp24, 24},
      {"32-bit", velvik_tools::EncodeBmp(img, 32), 32},
      {"8-bit", velvik_tools::EncodeBmp(img, 8), 8},
      {"4-bit", BuildBmp(Layout(40, 1, 1, 4, BI_RGB, {0, 0, 0, 0}, {0, 1})), 4},
      {"not B, M", notBmp, 0},
      {"OS/2", os2, 0},
      {"headers cut at 53 bytes", Bytes(bmp24.begin(), bmp24.begin() + 53), 0},
      {"file header only", Bytes(bmp24.begin(), bmp24.begin() + 14), 0},
      {"empty", {}, 0},
  };
  // Comparing the open descriptor count after every call catches a file left open, on failure
  // paths as well.
  const int fds = texture_test::OpenFds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("depth.bmp");
    ASSERT_TRUE(texture_test::WriteFile(path, c.file));
    EXPECT_EQ(velvik::GetBmpDepth(path.c_str()), c.depth);
    EXPECT_EQ(texture_test::OpenFds(), fds);
  }
  // A missing path and a directory both give depth 0 without leaking a descriptor.
  EXPECT_EQ(velvik::GetBmpDepth((Path("x") + ".missing").c_str()), 0);
  EXPECT_EQ(velvik::GetBmpDepth(velvik_test::ScratchDir().c_str()), 0);
  EXPECT_EQ(texture_test::OpenFds(), fds);
}

TEST(SwapRGB, ExchangesFirstAndThirdByteOfEachPixelOnly) {
  std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Size 2 swaps bytes 0↔2 and 3↔5 and leaves the third pixel alone. Sizes 0 and below change
  // nothing.
  velvik::SwapRGB(data, 2);
  EXPECT_EQ(Bytes(data, data + 9), (Bytes{3, 2, 1, 6, 5, 4, 7, 8, 9}));
  for (int size : {0, -1, -100}) {
    velvik::SwapRGB(data, size);
    EXPECT_EQ(Bytes(data, data + 9), (Bytes{3, 2, 1, 6, 5, 4, 7, 8, 9}));
  }
}

}  // namespace
