/*
 * Turns an Image into BMP or TGA bytes and builds a one-image icon or cursor file with a fixed
 * test pattern, then saves bytes to disk. Each encoder checks its input first and returns an empty
 * vector when it rejects it, and WriteEncoded takes that empty result as failure before any file
 * is opened. Every multi-byte field is written little-endian through Put16 and Put32, and pixels
 * go out blue, green, red, then alpha at 32 bits, through PutPixel. The public Write functions
 * only pair one encoder with WriteBytes.
 */
#include "tools/lib/image_writers.h"

#include <cstdio>
#include <map>

namespace velvik_tools {
namespace {

// Low byte first, and bits above 16 are dropped, so Put32 of 0x12345678 gives 78 56 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rejects zero or negative sizes and a pixel vector whose length is not width times height, so
// later indexing stays in range.
bool Valid(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// Packs only red, green and blue, so pixels that differ only in alpha share one palette entry,
// which keeps the first one's alpha.
std::uint32_t Key(const RGBA& p) { return p.r | (p.g << 8) | (p.b << 16); }

void PutPixel(std::vector<std::uint8_t>& out, const RGBA& p, int bits) {
  out.push_back(p.b);
  out.push_back(p.g);
  out.push_back(p.r);
  if (bits == 32) out.push_back(p.a);
}

// One row as type-10 packets: runs of two or more equal pixels as run packets, everything
// else as raw packets; no packet longer than 128 pixels or crossing the row's end.
void EncodeRleRow(std::vector<std::uint8_t>& out, const RGBA* row, int width, int bits) {
  auto same = [&](int a, int b) {
    return row[a].r == row[b].r && row[a].g == row[b].g && row[a].b == row[b].b &&
           (bits == 24 || row[a].a == row[b].a);
  };
  // Worked row A A A B C C: a run of 3 gives 0x82 A, B alone gives 0x00 B, and C C gives 0x81 C.
  int x = 0;
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 128 && same(x, x + run)) ++run;
    if (run >= 2) {
      // The high bit marks a run packet and the low seven bits hold the count minus one, so 128
      // pixels give 0xFF.
      out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
      PutPixel(out, row[x], bits);
      x += run;
      continue;
    }
    int raw = 1;
    while (x + raw < width && raw < 128 && !(x + raw + 1 < width && same(x + raw, x + raw + 1))) ++raw;
    out.push_back(static_cast<std::uint8_t>(raw - 1));
    for (int i = 0; i < raw; ++i) PutPixel(out, row[x + i], bits);
    x += raw;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& image, int bits) {
  std::vector<std::uint8_t> out;
  if (!Valid(image) || (bits != 8 && bits != 24 && bits != 32)) return out;

  std::vector<RGBA> palette;
  std::vector<std::uint8_t> indices;
  if (bits == 8) {
    std::map<std::uint32_t, std::uint8_t> index;
    indices.reserve(image.pixels.size());
    for (const RGBA& p : image.pixels) {
      auto it = index.find(Key(p));
      if (it == index.end()) {
        // A 257th distinct colour cannot be indexed, so the whole encoding fails with an empty
        // result.
        if (palette.size() == 256) return out;
        it = index.emplace(Key(p), static_cast<std::uint8_t>(palette.size())).first;
        palette.push_back(p);
      }
      indices.push_back(it->second);
    }
  }

  // Rows are padded to a multiple of 4 bytes: width 3 at 24 bits is 72 bits, which rounds to 12
  // bytes with 3 of padding.
  const std::size_t stride = ((static_cast<std::size_t>(image.width) * bits + 31) / 32) * 4;
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(image.height);
  // 14 bytes of file header, 40 of info header, and 4 bytes for each palette entry.
  const std::size_t offBits = 14 + 40 + 4 * palette.size();
  // Both the file size and the pixel offset must fit the 32-bit header fields.
  if (offBits + pixelBytes > 0xFFFFFFFFu) return out;
  out.reserve(offBits + pixelBytes);

  // File header.
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(offBits + pixelBytes));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(offBits));
  // Info header.
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(image.width));
  // A positive height marks bottom-up rows, which is why the row loop starts at the last row.
  Put32(out, static_cast<std::uint32_t>(image.height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, static_cast<std::uint32_t>(pixelBytes));
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  // Colours used is 0 at 24 and 32 bits, where the palette stays empty.
  Put32(out, static_cast<std::uint32_t>(palette.size()));
  Put32(out, 0);
  for (const RGBA& p : palette) {
    out.push_back(p.b);
    out.push_back(p.g);
    out.push_back(p.r);
    out.push_back(0);
  }
  // Rows, the bottom one first.
  for (int y = image.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < image.width; ++x) {
      if (bits == 8)
        out.push_back(indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)]);
      else
        PutPixel(out, image.at(x, y), bits);
    }
    // Pads the row out to the stride with zero bytes.
    out.resize(start + stride, 0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeTga(const Image& image, const TgaOptions& options) {
  std::vector<std::uint8_t> out;
  // TGA stores width and height in 16-bit fields.
  if (!Valid(image) || image.width > 0xFFFF || image.height > 0xFFFF) return out;
  if (options.bits != 24 && options.bits != 32) return out;
  const int bits = options.bits;

  // Image type 10 is run-length true colour and 2 is uncompressed; the ID length, colour map and
  // origin are zero.
  const std::uint8_t header[12] = {0, 0, static_cast<std::uint8_t>(options.rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  out.assign(header, header + 12);
  Put16(out, static_cast<std::uint32_t>(image.width));
  Put16(out, static_cast<std::uint32_t>(image.height));
  out.push_back(static_cast<std::uint8_t>(bits));
  // Alpha bits in bits 0..3, top-down origin in bit 5.
  out.push_back(static_cast<std::uint8_t>((bits == 32 ? 8 : 0) | (options.topDown ? 0x20 : 0)));

  for (int i = 0; i < image.height; ++i) {
    // Without topDown, descriptor bit 5 is clear, so rows go bottom first.
    const int y = options.topDown ? i : image.height - 1 - i;
    const RGBA* row = &image.at(0, y);
    if (options.rle) {
      EncodeRleRow(out, row, image.width, bits);
    } else {
      for (int x = 0; x < image.width; ++x) PutPixel(out, row[x], bits);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeIconFile(int type, int bits, int size, int hotX, int hotY) {
  if ((type != 1 && type != 2) || size < 1 || size > 255) return {};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
  // Only depths of 8 bits or fewer carry a palette, with 2 to 256 entries.
  const int colours = bits <= 8 ? (1 << bits) : 0;
  const int xorStride = ((size * bits + 31) / 32) * 4, andStride = ((size + 31) / 32) * 4;
  std::vector<std::uint8_t> dib;
  Put32(dib, 40);
  Put32(dib, static_cast<std::uint32_t>(size));
  // The stored height is doubled because the colour rows come first and the AND mask rows follow.
  Put32(dib, static_cast<std::uint32_t>(size * 2));  // the colour picture and the AND mask
  Put16(dib, 1);
  Put16(dib, static_cast<std::uint32_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(dib, 0);  // BI_RGB, sizes and counts left to the reader
  // Palette entry 1 is red in blue, green, red, reserved order, and every other entry is black.
  for (int i = 0; i < colours; ++i) Put32(dib, i == 1 ? 0x00FF0000u : 0u);
  // 32-bit pixels are 0x80 grey with alpha 0xFF; every other depth repeats the byte 0x11.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < xorStride; ++x)
      dib.push_back(static_cast<std::uint8_t>(bits == 32 ? ((x % 4 == 3) ? 0xFF : 0x80) : 0x11));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < andStride; ++x) dib.push_back(0x0F);
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(type));
  Put16(out, 1);  // one image
  // Size is at most 255 here, so it fits the one-byte width and height, followed by a colour count
  // of 0 and a reserved byte.
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(0);
  out.push_back(0);
  // A cursor's entry holds its hot spot where an icon's holds planes and depth.
  Put16(out, static_cast<std::uint32_t>(type == 2 ? hotX : 1));
  Put16(out, static_cast<std::uint32_t>(type == 2 ? hotY : bits));
  Put32(out, static_cast<std::uint32_t>(dib.size()));
  Put32(out, 22);  // the image follows the 6-byte directory and its one 16-byte entry
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty vector still creates an empty file, and a failing fclose turns the result false even
  // after a full write.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

namespace {
bool WriteEncoded(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return !bytes.empty() && WriteBytes(path, bytes);
}
}  // namespace

bool WriteBmp24(const std::string& path, const Image& image) { return WriteEncoded(path, EncodeBmp(image, 24)); }
bool WriteBmp32(const std::string& path, const Image& image) { return WriteEncoded(path, EncodeBmp(image, 32)); }
bool WriteBmp8(const std::string& path, const Image& image) { return WriteEncoded(path, EncodeBmp(image, 8)); }
bool WriteTga(const std::string& path, const Image& image, const TgaOptions& options) {
  return WriteEncoded(path, EncodeTga(image, options));
}

}  // namespace velvik_tools
