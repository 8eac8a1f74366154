// Pictures for the image-button tests, written as BMP files of every depth the buttons
// read (1, 4, 8, 16, 24 and 32 bits).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace ib_test {

// Colours are 0xRRGGBB; rows top first.
struct Pic {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  Pic(int width, int height, std::uint32_t fill = 0) : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
  std::uint32_t& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

constexpr std::uint32_t kKey = 0xFF00FF;  // RGB(255, 0, 255)

inline void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A BMP file of `pic` at `bits` per pixel (BI_RGB; 16 bits are 5-5-5). For 8 bits or fewer
// the colour table is `table` when given, else the picture's colours in order of first
// appearance; it holds exactly the colours listed (biClrUsed).
inline std::vector<std::uint8_t> EncodeBmp(const Pic& pic, int bits, std::vector<std::uint32_t> table = {}) {
  if (bits <= 8 && table.empty())
    for (std::uint32_t c : pic.px)
      if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
  const std::size_t stride = ((static_cast<std::size_t>(pic.w) * bits + 31) / 32) * 4;
  const std::uint32_t tableBytes = bits <= 8 ? static_cast<std::uint32_t>(table.size()) * 4 : 0;
  const std::uint32_t offBits = 14 + 40 + tableBytes;
  std::vector<std::uint8_t> b;
  Put16(b, 0x4D42);
  Put32(b, offBits + static_cast<std::uint32_t>(stride * pic.h));
  Put32(b, 0);
  Put32(b, offBits);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(pic.w));
  Put32(b, static_cast<std::uint32_t>(pic.h));
  Put16(b, 1);
  Put16(b, static_cast<unsigned>(bits));
  Put32(b, 0);  // BI_RGB
  Put32(b, static_cast<std::uint32_t>(stride * pic.h));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, bits <= 8 ? static_cast<std::uint32_t>(table.size()) : 0);
  Put32(b, 0);
  if (bits <= 8)
    for (std::uint32_t c : table) Put32(b, c & 0xFFFFFF);  // B, G, R, 0
  // The rows, bottom row first, each padded with zeros to `stride` bytes.
  const std::size_t pixelsAt = b.size();
  b.resize(pixelsAt + static_cast<std::size_t>(stride) * static_cast<std::size_t>(pic.h), 0);
  for (int y = pic.h - 1; y >= 0; --y) {
    std::uint8_t* row = b.data() + pixelsAt + static_cast<std::size_t>(pic.h - 1 - y) * static_cast<std::size_t>(stride);
    for (int x = 0; x < pic.w; ++x) {
      const std::uint32_t c = pic.at(x, y);
      const unsigned r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, bl = c & 0xFF;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const unsigned index = static_cast<unsigned>(std::find(table.begin(), table.end(), c) - table.begin());
          const int perByte = 8 / bits;
          row[x / perByte] |= static_cast<std::uint8_t>(index << (8 - bits * (x % perByte + 1)));
          break;
        }
        case 16: {
          const unsigned v = ((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3);
          row[2 * x] = static_cast<std::uint8_t>(v);
          row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        case 24:
          row[3 * x] = static_cast<std::uint8_t>(bl);
          row[3 * x + 1] = static_cast<std::uint8_t>(g);
          row[3 * x + 2] = static_cast<std::uint8_t>(r);
          break;
        default:
          row[4 * x] = static_cast<std::uint8_t>(bl);
          row[4 * x + 1] = static_cast<std::uint8_t>(g);
          row[4 * x + 2] = static_cast<std::uint8_t>(r);
          row[4 * x + 3] = 0xFF;
          break;
      }
    }
  }
  return b;
}

inline bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

inline bool WriteBmp(const std::string& path, const Pic& pic, int bits, std::vector<std::uint32_t> table = {}) {
  return WriteFile(path, EncodeBmp(pic, bits, std::move(table)));
}

}  // namespace ib_test
