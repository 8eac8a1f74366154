// Writes the seed corpora of the image fuzzers with our own writers:
//   fuzz_seeds <tga dir> <bmp dir> <cursor dir>
#include <cstdio>
#include <string>

#include "tools/lib/image_writers.h"

using velvik_tools::Image;
using velvik_tools::RGBA;

namespace {

// Builds a test picture in which each row alternates groups of four pixels: where x / 4 + y is
// even the value k is just y, so the group repeats one colour, and elsewhere k = x * 13 + y * 7
// changes from pixel to pixel. The channels come from k and wrap at 8 bits. For example, at x 5, y
// 0 the sum 1 is odd, so k is 65 and the pixel is red 73 (585), green 72 (328), blue 190, alpha
// 195.
Image Picture(int width, int height) {
  Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool run = (x / 4 + y) % 2 == 0;
      const int k = run ? y : x * 13 + y * 7;
      img.at(x, y) = RGBA{static_cast<std::uint8_t>(k * 9), static_cast<std::uint8_t>(k * 5 + 3),
                          static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(k * 3)};
    }
  return img;
}

// A BMP of any header size, depth and compression, for the kinds the writers do not make.
std::vector<std::uint8_t> RawBmp(std::uint32_t infoSize, std::int32_t width, std::int32_t height, int bits,
                                 std::uint32_t compression, const std::vector<std::uint32_t>& masks,
                                 int colors, const std::vector<std::uint8_t>& pixels) {
  // The info header is built first, because the file header needs its final size for the file size
  // and the pixel offset.
  std::vector<std::uint8_t> info;
  // Appends the low n bytes of x, least significant first.
  auto put = [](std::vector<std::uint8_t>& v, std::uint64_t x, int n) {
    for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
  };
  put(info, infoSize, 4);
  // Negative values such as -2 are stored as their two's-complement bytes.
  put(info, static_cast<std::uint32_t>(width), 4);
  put(info, static_cast<std::uint32_t>(height), 4);
  put(info, 1, 2);
  put(info, static_cast<std::uint32_t>(bits), 2);
  put(info, compression, 4);
  // The image-size field is the byte count of the given pixels, whatever the compression.
  put(info, static_cast<std::uint32_t>(pixels.size()), 4);
  // The two resolution fields, left at zero.
  put(info, 0, 8);
  put(info, static_cast<std::uint32_t>(colors), 4);
  put(info, 0, 4);
  // Masks follow the 40 standard bytes. For 52-, 108- and 124-byte headers they fill the header's
  // mask slots. For a 40-byte header they extend past it, and the offset below still counts them.
  for (std::uint32_t m : masks) put(info, m, 4);
  if (info.size() < infoSize) info.resize(infoSize, 0);
  // Entry i is i * 0x010305 in little-endian order: for i 2 that is blue 10, green 6, red 2,
  // reserved 0.
  for (int i = 0; i < colors; ++i) put(info, static_cast<std::uint32_t>(i * 0x010305), 4);
  std::vector<std::uint8_t> out;
  // The bfType signature of a BMP file.
  put(out, 0x4D42, 2);
  put(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()), 4);
  put(out, 0, 4);
  // The pixels start right after the file header, the info header, the masks and the colour table.
  put(out, static_cast<std::uint32_t>(14 + info.size()), 4);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // An encoder that produced nothing counts as a failure too.
  if (bytes.empty() || !velvik_tools::WriteBytes(path, bytes)) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Exits with 2 on wrong usage and with 1 if any file could not be written. Writing continues after
// a failure, so one bad path does not stop the other seeds.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <tga dir> <bmp dir> <cursor dir>\n", argv[0]);
    return 2;
  }
  const std::string tga = argv[1], bmp = argv[2], cursor = argv[3];
  bool ok = true;
  // Sizes with odd widths and a 17-pixel width, so rows need padding and cross several four-pixel
  // groups.
  const int sizes[][2] = {{1, 1}, {2, 1}, {3, 2}, {5, 3}, {8, 8}, {17, 4}};
  for (const auto& s : sizes) {
    const Image img = Picture(s[0], s[1]);
    const std::string tag = std::to_string(s[0]) + "x" + std::to_string(s[1]);
    // Eight TGA variants per size, named like 5x3_24_rle_td.tga.
    for (int bits : {24, 32})
      for (bool rle : {false, true})
        for (bool topDown : {false, true})
          ok &= Save(tga + "/" + tag + "_" + std::to_string(bits) + (rle ? "_rle" : "_raw") + (topDown ? "_td" : "") + ".tga",
                     velvik_tools::EncodeTga(img, {bits, rle, topDown}));
    for (int bits : {8, 24, 32})
      ok &= Save(bmp + "/" + tag + "_" + std::to_string(bits) + ".bmp", velvik_tools::EncodeBmp(img, bits));
  }
  // Hand-built files for the kinds the writers do not make: RLE8, RLE4, 1-bit, 16-bit with and
  // without masks, and 108-, 124- and 52-byte headers.
  ok &= Save(bmp + "/rle8.bmp", RawBmp(40, 4, 3, 8, 1, {}, 10,
                                       {2, 5, 1, 7, 1, 8, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 9, 0, 1}));
  ok &= Save(bmp + "/rle4.bmp", RawBmp(40, 4, 2, 4, 2, {}, 16, {4, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 1}));
  ok &= Save(bmp + "/mono.bmp", RawBmp(40, 3, 2, 1, 0, {}, 2, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}));
  ok &= Save(bmp + "/565.bmp", RawBmp(40, 2, 1, 16, 3, {0xF800, 0x7E0, 0x1F}, 0, {0x00, 0xF8, 0x1F, 0x00}));
  // A negative height makes the rows top-down. Each row holds one 16-bit pixel padded to 4 bytes,
  // so two rows take 8 bytes.
  ok &= Save(bmp + "/555_topdown.bmp", RawBmp(40, 1, -2, 16, 0, {}, 0, {0x1F, 0x7C, 0, 0, 0xE0, 0x03, 0, 0}));
  ok &= Save(bmp + "/v4_rgba.bmp", RawBmp(108, 2, 1, 32, 3, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 0,
                                          {1, 2, 3, 4, 5, 6, 7, 8}));
  ok &= Save(bmp + "/v5_8bit.bmp", RawBmp(124, 2, 2, 8, 0, {}, 5, {1, 2, 0, 0, 3, 4, 0, 0}));
  ok &= Save(bmp + "/v3_1010102.bmp", RawBmp(52, 1, 1, 32, 3, {0x3FF00000, 0xFFC00, 0x3FF}, 0, {0xFF, 3, 0, 0x20}));
  // Five depths times three sizes. Cursors also get size / 2 and size - 1, which stay inside the
  // picture even at size 1.
  for (int bits : {1, 4, 8, 24, 32})
    for (int size : {1, 16, 33}) {
      const std::string tag = std::to_string(bits) + "_" + std::to_string(size);
      ok &= Save(cursor + "/" + tag + ".cur", velvik_tools::EncodeIconFile(2, bits, size, size / 2, size - 1));
      ok &= Save(cursor + "/" + tag + ".ico", velvik_tools::EncodeIconFile(1, bits, size));
    }
  return ok ? 0 : 1;
}
