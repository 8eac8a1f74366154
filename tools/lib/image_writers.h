// Writers of the image files the demo and the tests read: BMP (24 and 32 bits, 8-bit with a
// palette), TGA (uncompressed type 2 and run-length type 10, 24 and 32 bits), and cursor and
// icon files for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velvik_tools {

struct RGBA {
  std::uint8_t r, g, b, a;
  bool operator==(const RGBA&) const = default;
};

// An image held top row first, left to right.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<RGBA> pixels;  // width * height

  Image() = default;
  Image(int w, int h, RGBA fill = {0, 0, 0, 255})
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  RGBA& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  const RGBA& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

struct TgaOptions {
  int bits = 32;         // 24 or 32
  bool rle = false;      // type 10 instead of type 2
  bool topDown = false;  // rows stored top first (descriptor bit 5) instead of bottom first
};

// File images in memory. Empty when the image is empty or inconsistent, the depth is not
// supported, or (8 bits) the image has more than 256 colours.
// BMP: bottom-up rows padded to 4 bytes, a 40-byte info header, BI_RGB. 32 bits keep alpha;
// 8 bits get a palette of the image's colours in order of first appearance.
std::vector<std::uint8_t> EncodeBmp(const Image& image, int bits);
std::vector<std::uint8_t> EncodeTga(const Image& image, const TgaOptions& options);

// A cursor (type 2, .cur) or icon (type 1, .ico) file holding one `size` x `size` image of
// `bits` per pixel (1, 4, 8, 24 or 32; BI_RGB with its AND mask) in a fixed pattern, with the
// hot spot (cursors only). Empty for any other type, depth or size.
std::vector<std::uint8_t> EncodeIconFile(int type, int bits, int size = 16, int hotX = 3, int hotY = 5);

// Write the files; false when the image cannot be encoded or the file cannot be written.
bool WriteBmp24(const std::string& path, const Image& image);
bool WriteBmp32(const std::string& path, const Image& image);
bool WriteBmp8(const std::string& path, const Image& image);
bool WriteTga(const std::string& path, const Image& image, const TgaOptions& options = {});

// Writes `bytes` to `path` as they are.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace velvik_tools
