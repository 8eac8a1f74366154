// Helpers of the texture tests: hand-made TGA and BMP files for the cases the writers do
// not make, files on disk, and the count of open file descriptors.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/lib/image_writers.h"

namespace texture_test {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}
inline void Put16(Bytes& out, std::uint32_t v) { Append(out, {int(v & 0xFF), int((v >> 8) & 0xFF)}); }
inline void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The 18 header bytes of a TGA file of image type `type`, followed by `data`.
inline Bytes Tga(int type, int width, int height, int bits, const Bytes& data = {}, int descriptor = 0) {
  Bytes out;
  Append(out, {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Put16(out, static_cast<std::uint32_t>(width));
  Put16(out, static_cast<std::uint32_t>(height));
  Append(out, {bits, descriptor});
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A BMP file assembled field by field, so tests can make every header size, depth and
// compression, and every inconsistency.
struct BmpLayout {
  std::uint32_t infoSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t planes = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
  std::vector<std::uint32_t> masks;   // R, G, B(, A): inside headers of 52 bytes or more,
                                      // after a 40-byte header
  std::vector<std::uint32_t> colors;  // 0x00RRGGBB each
  Bytes pixels;                       // pixel data exactly as stored in the file
  std::int64_t offBits = -1;          // -1: right after the colour table
  std::uint16_t magic = 0x4D42;
};

inline Bytes BuildBmp(const BmpLayout& s) {
  Bytes info;
  Put32(info, s.infoSize);
  Put32(info, static_cast<std::uint32_t>(s.width));
  Put32(info, static_cast<std::uint32_t>(s.height));
  Put16(info, s.planes);
  Put16(info, s.bits);
  Put32(info, s.compression);
  Put32(info, s.sizeImage);
  Put32(info, 2835);
  Put32(info, 2835);
  Put32(info, s.clrUsed);
  Put32(info, 0);
  if (s.infoSize > 40) {
    for (std::size_t i = 0; i < 4; ++i) Put32(info, i < s.masks.size() ? s.masks[i] : 0);
    info.resize(s.infoSize, 0);  // colour space and the rest: zero
  } else {
    for (std::uint32_t m : s.masks) Put32(info, m);
  }
  Bytes table;
  for (std::uint32_t c : s.colors) Append(table, {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), 0});
  const std::uint32_t off = s.offBits >= 0 ? static_cast<std::uint32_t>(s.offBits)
                                           : static_cast<std::uint32_t>(14 + info.size() + table.size());
  Bytes out;
  Put16(out, s.magic);
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + table.size() + s.pixels.size()));
  Put32(out, 0);
  Put32(out, off);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), s.pixels.begin(), s.pixels.end());
  return out;
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
  return velvik_tools::WriteBytes(path, bytes);
}

// Open file descriptors of the process: a load that leaves a file open raises it.
inline int OpenFds() {
  // Counted as the descriptors among the first 1024 that can be duplicated: the same on
  // Linux and on the Windows C runtime.
  int n = 0;
  for (int fd = 0; fd < 1024; ++fd) {
    const int copy = dup(fd);
    if (copy >= 0) {
      ++n;
      close(copy);
    }
  }
  return n;
}

// A deterministic picture with runs and single pixels, every channel varying.
inline velvik_tools::Image Pattern(int width, int height, bool alpha) {
  velvik_tools::Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool run = (x / 3 + y) % 2 == 0;  // stretches of equal pixels
      const int k = run ? y * 7 : x * 31 + y * 17;
      img.at(x, y) = {static_cast<std::uint8_t>(k * 5 + 1), static_cast<std::uint8_t>(k * 11 + 2),
                      static_cast<std::uint8_t>(k * 3 + 200), static_cast<std::uint8_t>(alpha ? 255 - k : 255)};
    }
  return img;
}

}  // namespace texture_test
