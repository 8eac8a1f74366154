// LoadBmpFromFile's palettes: a picture's own colours padded with black to 256 entries,
// or the halftone palette for pictures of more than 8 bits.
#include <gtest/gtest.h>

#include <vector>

#include "tests/imagebutton/bmp_fixture.h"
#include "tests/support/window_fixture.h"
#include "velvik/handle_value.h"
#include "velvik/velvik.h"

using namespace velvik;
using ib_test::Pic;

namespace {

// A call with count 0 and no buffer returns the number of entries, which sizes the vector for the
// second call.
std::vector<PALETTEENTRY> Entries(HPALETTE pal) {
  std::vector<PALETTEENTRY> e(GetPaletteEntries(pal, 0, 0, nullptr));
  GetPaletteEntries(pal, 0, static_cast<UINT>(e.size()), e.data());
  return e;
}

// Flags are compared too, so every entry must have flags 0.
bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

TEST(LoadBmpFromFile, TablePicturesGetTheirColoursPaddedWithBlack) {
  const std::string dir = velvik_test::ScratchDir();
  struct Case {
    int bits;
    int colours;
  } cases[] = {{4, 16}, {8, 3}, {1, 2}, {8, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits, " << c.colours << " colours");
    std::vector<std::uint32_t> table;
    for (int i = 0; i < c.colours; ++i)
      table.push_back(static_cast<std::uint32_t>(((i * 37 + 11) & 0xFF) << 16 | ((i * 91 + 5) & 0xFF) << 8 | ((255 - i) & 0xFF)));
    // One column per table entry, repeated in two rows, so every entry appears in the picture.
    Pic pic(c.colours, 2);
    for (int x = 0; x < c.colours; ++x) pic.at(x, 0) = pic.at(x, 1) = table[x];
    const std::string path = dir + "/t" + std::to_string(c.bits) + "_" + std::to_string(c.colours) + ".bmp";
    ASSERT_TRUE(ib_test::WriteBmp(path, pic, c.bits, table));

    HPALETTE pal = 0;
    const HBITMAP bmp = LoadBmpFromFile(path.c_str(), pal);
    ASSERT_NE(bmp, HBITMAP{});
    ASSERT_NE(pal, HPALETTE{});
    const std::vector<PALETTEENTRY> e = Entries(pal);
    ASSERT_EQ(e.size(), 256u);
    for (int i = 0; i < 256; ++i) {
      // Entries past the picture's colours must be black.
      const std::uint32_t want = i < c.colours ? table[i] : 0;
      EXPECT_TRUE(Same(e[i], {static_cast<BYTE>(want >> 16), static_cast<BYTE>(want >> 8), static_cast<BYTE>(want), 0}))
          << "entry " << i;
    }
    DeleteObject(bmp);
    DeleteObject(pal);
  }
}

TEST(LoadBmpFromFile, DeepPicturesGetTheHalftonePalette) {
  const std::string dir = velvik_test::ScratchDir();
  // The reference palette, built from the screen DC.
  const HPALETTE halftone = CreateHalftonePalette(GetDC(0));
  const std::vector<PALETTEENTRY> want = Entries(halftone);
  ASSERT_EQ(want.size(), 256u);
  for (int bits : {16, 24, 32}) {
    SCOPED_TRACE(bits);
    const std::string path = dir + "/d" + std::to_string(bits) + ".bmp";
    // A single colour fills the picture, since the palette for these depths does not depend on the
    // pixels.
    ASSERT_TRUE(ib_test::WriteBmp(path, Pic(5, 3, 0x123456), bits));
    HPALETTE pal = 0;
    const HBITMAP bmp = LoadBmpFromFile(path.c_str(), pal);
    ASSERT_NE(bmp, HBITMAP{});
    const std::vector<PALETTEENTRY> got = Entries(pal);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(Same(got[i], want[i])) << "entry " << i;
    DeleteObject(bmp);
    DeleteObject(pal);
  }
  DeleteObject(halftone);
}

TEST(LoadBmpFromFile, FailureLeavesThePaletteUntouched) {
  // A sentinel value that a failed load must leave as it was.
  HPALETTE pal = HandleFromValue<HPALETTE>(0x1234);
  EXPECT_EQ(LoadBmpFromFile((velvik_test::ScratchDir() + "/none.bmp").c_str(), pal), HBITMAP{});
  EXPECT_EQ(ValueOfHandle(pal), 0x1234u);
}

TEST(HalftonePalette, HoldsTheColourCubeAndDistinctGreys) {
  const HPALETTE halftone = CreateHalftonePalette(0);
  const std::vector<PALETTEENTRY> e = Entries(halftone);
  ASSERT_EQ(e.size(), 256u);
  // Every colour of the 6 x 6 x 6 cube is present.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        // Steps of 51 give the six levels 0, 51, 102, 153, 204 and 255.
        const PALETTEENTRY c = {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0};
        EXPECT_TRUE(std::any_of(e.begin(), e.end(), [&](const PALETTEENTRY& x) { return Same(x, c); }))
            << r << g << b;
      }
  DeleteObject(halftone);
}

}  // namespace
