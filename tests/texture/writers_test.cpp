// The image writers checked by an independent decoder (stb_image): every kind of file they
// write decodes to the picture they were given.
#include <stb_image.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/texture/texture_files.h"
#include "tools/lib/image_writers.h"

namespace {

using velvik_tools::Image;
using velvik_tools::RGBA;

// Decodes `bytes` with stb_image into RGBA, top row first.
Image Decode(const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels gives RGBA whatever the file holds, while n reports the file's own
  // count; on failure the default Image is returned.
  unsigned char* p = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  Image img;
  if (!p) return img;
  img = Image(w, h);
  for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = {p[4 * i], p[4 * i + 1], p[4 * i + 2], p[4 * i + 3]};
  stbi_image_free(p);
  return img;
}

// stb_image fills in 255 as the alpha of 24-bit and 8-bit files, so those files are compared with
// this opaque copy.
Image Opaque(Image img) {
  for (RGBA& p : img.pixels) p.a = 255;
  return img;
}

// ASSERT stops at the first differing pixel and prints both colours, so one bad row is reported
// only once.
void ExpectSame(const Image& got, const Image& want) {
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x) {
      const RGBA a = got.at(x, y), b = want.at(x, y);
      ASSERT_TRUE(a == b) << "pixel (" << x << ", " << y << "): " << int(a.r) << " " << int(a.g) << " " << int(a.b)
                          << " " << int(a.a) << " instead of " << int(b.r) << " " << int(b.g) << " " << int(b.b) << " "
                          << int(b.a);
    }
}

TEST(ImageWriters, TgaOfEveryKindDecodesToThePicture) {
  for (int width : {1, 5, 130}) {  // 130: runs and raw stretches longer than one packet
    Image img = texture_test::Pattern(width, 4, true);
    // This is a uniform row: at width 130 it holds more equal pixels than one packet can count.
    for (int x = 0; x < width; ++x) img.at(x, 2) = {9, 8, 7, 6};  // a whole row of one colour
    for (int bits : {24, 32})
      for (bool rle : {false, true})
        for (bool topDown : {false, true}) {
          SCOPED_TRACE(testing::Message() << "width " << width << ", " << bits << " bits, rle " << rle << ", top-down "
                                          << topDown);
          const auto bytes = velvik_tools::EncodeTga(img, {bits, rle, topDown});
          ASSERT_FALSE(bytes.empty());
          ExpectSame(Decode(bytes), bits == 32 ? img : Opaque(img));
        }
  }
}

TEST(ImageWriters, BmpOfEveryDepthDecodesToThePicture) {
  // Widths 1 to 4 give every remainder of a row's bytes modulo 4 (24-bit rows of 3, 6, 9 and 12
  // bytes), so every amount of BMP row padding is written.
  for (int width : {1, 2, 3, 4, 5}) {
    const Image img = texture_test::Pattern(width, 3, true);
    for (int bits : {8, 24, 32}) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", " << bits << " bits");
      const auto bytes = velvik_tools::EncodeBmp(img, bits);
      ASSERT_FALSE(bytes.empty());
      ExpectSame(Decode(bytes), bits == 32 ? img : Opaque(img));
    }
  }
}

TEST(ImageWriters, RefuseWhatTheyCannotWrite) {
  Image many(300, 1);
  // The 300 pixels have distinct (x & 0xFF, x >> 8) pairs, which is more colours than an 8-bit
  // palette's 256.
  for (int x = 0; x < 300; ++x) many.at(x, 0) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), 0, 255};
  EXPECT_TRUE(velvik_tools::EncodeBmp(many, 8).empty()) << "more than 256 colours";
  EXPECT_FALSE(velvik_tools::EncodeBmp(many, 24).empty());
  EXPECT_TRUE(velvik_tools::EncodeBmp(many, 16).empty());
  EXPECT_TRUE(velvik_tools::EncodeTga(many, {16, false, false}).empty());
  EXPECT_TRUE(velvik_tools::EncodeTga(Image(70000, 1), {}).empty()) << "wider than a TGA can say";
  EXPECT_TRUE(velvik_tools::EncodeBmp(Image(), 24).empty());
  Image inconsistent(2, 2);
  // The image now holds fewer pixels than width * height.
  inconsistent.pixels.pop_back();
  EXPECT_TRUE(velvik_tools::EncodeTga(inconsistent, {}).empty());
  EXPECT_FALSE(velvik_tools::WriteBmp24("/nonexistent-dir/x.bmp", many));
}

}  // namespace
