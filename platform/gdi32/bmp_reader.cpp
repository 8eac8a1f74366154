/*
 * Decodes a BMP file held in memory into a bottom-up BitmapObject. ReadBmp checks the file and
 * info headers, reads the channel masks and the colour table, and confirms that the pixel data
 * lies within `size` before it calls Allocate, so a bad file fails before any pixel memory exists.
 * Run-length data then goes through DecodeRle, which writes into the zero-filled rows.
 * Uncompressed rows are copied, with top-down files flipped and 32-bit bitfield pixels repacked to
 * B, G, R, A bytes. ValidMask makes sure each mask is one run of bits, so Channel can scale by the
 * run's full range.
 */
#include "platform/gdi32/bmp_reader.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Little-endian reads; the caller must already have checked that the bytes exist.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A channel mask must be one run of set bits (or empty) within the pixel's width.
bool ValidMask(std::uint32_t mask, unsigned bits) {
  // Bits above the pixel's width are refused, for example 0x10000 for 16-bit pixels.
  if (bits < 32 && (mask >> bits) != 0) return false;
  if (mask == 0) return true;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  // Once the trailing zeros are shifted out, a single run has the form 2^k − 1, so adding 1 clears
  // every bit it shares. 0x1F passes, while 0x5 gives 5 & 6 = 4 and fails.
  return (shifted & (shifted + 1)) == 0;
}

// The channel that `mask` selects from `pixel`, scaled to 0..255.
BYTE Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const std::uint64_t v = (pixel & mask) >> std::countr_zero(mask);
  // popcount is the run's width because every mask has passed ValidMask. The 64-bit arithmetic
  // keeps v * 255 from overflowing for a 32-bit mask.
  const std::uint64_t max = (std::uint64_t{1} << std::popcount(mask)) - 1;
  // For a 2-bit mask, v 3 gives 255 and v 1 gives (255 + 1) / 3 = 85.
  return static_cast<BYTE>((v * 255 + max / 2) / max);
}

// Decodes BI_RLE8 / BI_RLE4 data into the zero-filled, bottom-up bitmap. Pixels that fall
// outside the bitmap are dropped. The data may end without an end-of-bitmap code; a code
// cut short is refused.
bool DecodeRle(BitmapObject& bmp, const std::uint8_t* p, const std::uint8_t* end, bool four) {
  const std::uint32_t width = static_cast<std::uint32_t>(bmp.Width);
  const std::uint32_t height = static_cast<std::uint32_t>(bmp.Height);
  std::uint32_t x = 0, y = 0;
  // At 4 bits an even pixel takes the byte's high nibble and an odd pixel its low nibble; the
  // other nibble is kept.
  auto put = [&](std::uint32_t px, BYTE index) {
    if (px >= width) return;
    BYTE* row = bmp.Row(static_cast<LONG>(y));
    if (!four) {
      row[px] = index;
    } else {
      BYTE& b = row[px / 2];
      b = (px & 1) ? static_cast<BYTE>((b & 0xF0) | (index & 0x0F))
                   : static_cast<BYTE>((b & 0x0F) | (index << 4));
    }
  };
  // Moving right past the last column only ever drops pixels, so x is held at `width`.
  auto advance = [&](std::uint32_t n) { x = (n >= width - x) ? width : x + n; };

  // Decoding ends when the data is used up or y passes the last row.
  while (p < end && y < height) {
    if (end - p < 2) return false;
    const BYTE count = p[0];
    const BYTE value = p[1];
    p += 2;
    if (count > 0) {  // a run of `count` pixels
      // RLE4 runs alternate the high and low nibbles of `value`: count 5 with value 0x12 writes 1,
      // 2, 1, 2, 1.
      for (std::uint32_t k = 0; k < count && x + k < width; ++k)
        put(x + k, four ? static_cast<BYTE>((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
      advance(count);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2:  // delta
        if (end - p < 2) return false;
        advance(p[0]);
        // A delta may move y past the last row, which ends the loop.
        y += p[1];
        p += 2;
        break;
      default: {  // `value` literal pixels, padded to a 16-bit boundary
        // Literal data is padded to a whole 16-bit word. RLE4 with 5 pixels takes 3 bytes, padded
        // to 4; RLE8 with 3 pixels takes 3 bytes, padded to 4.
        const std::size_t bytes = four ? (value + 1u) / 2 : value;
        const std::size_t padded = (bytes + 1) & ~std::size_t{1};
        if (static_cast<std::size_t>(end - p) < padded) return false;
        for (std::uint32_t k = 0; k < value && x + k < width; ++k)
          put(x + k, four ? static_cast<BYTE>((k & 1) ? (p[k / 2] & 0x0F) : (p[k / 2] >> 4)) : p[k]);
        advance(value);
        p += padded;
        break;
      }
    }
  }
  // Running out of data without an end-of-bitmap code still succeeds, and unwritten pixels stay 0.
  return true;
}

}  // namespace

std::unique_ptr<BitmapObject> ReadBmp(const std::uint8_t* data, std::size_t size, bool loadTransparent) {
  // 18 bytes cover the 14-byte file header and the info header's size field.
  if (!data || size < kFileHeaderSize + 4) return nullptr;
  // The signature is the bytes 'B', 'M' read as a little-endian word.
  if (U16(data) != 0x4D42) return nullptr;
  const std::uint32_t offBits = U32(data + 10);
  const std::uint8_t* info = data + kFileHeaderSize;
  const std::uint32_t infoSize = U32(info);
  if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) return nullptr;
  // size is at least 18 here, so the subtraction cannot wrap.
  if (size - kFileHeaderSize < infoSize) return nullptr;

  const std::int32_t width = static_cast<std::int32_t>(U32(info + 4));
  const std::int32_t rawHeight = static_cast<std::int32_t>(U32(info + 8));
  const std::uint16_t planes = U16(info + 12);
  const std::uint16_t bits = U16(info + 14);
  const std::uint32_t compression = U32(info + 16);
  const std::uint32_t sizeImage = U32(info + 20);
  const std::uint32_t clrUsed = U32(info + 32);

  // INT32_MIN is refused because negating it would overflow.
  if (planes != 1 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return nullptr;
  const bool topDown = rawHeight < 0;
  const std::int32_t height = topDown ? -rawHeight : rawHeight;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  switch (compression) {
    case BI_RGB: break;
    // Run-length data is accepted only bottom-up, the order in which DecodeRle fills rows.
    case BI_RLE8: if (bits != 8 || topDown) return nullptr; break;
    case BI_RLE4: if (bits != 4 || topDown) return nullptr; break;
    case BI_BITFIELDS: if (bits != 16 && bits != 32) return nullptr; break;
    default: return nullptr;
  }

  auto bmp = std::make_unique<BitmapObject>();
  // Marks where the colour table begins, or the BI_BITFIELDS masks that follow a 40-byte header.
  std::size_t tableOffset = kFileHeaderSize + infoSize;

  // Channel masks: given with BI_BITFIELDS (after a 40-byte header, else inside it);
  // 5-5-5 for plain 16-bit pixels; 32-bit pixels end up as B, G, R, A bytes.
  if (compression == BI_BITFIELDS) {
    const std::uint8_t* m = info + 40;
    // Headers of 52 bytes or more already hold the masks. Only a 40-byte header has them after it,
    // ahead of the colour table.
    if (infoSize == 40) {
      if (size - tableOffset < 12) return nullptr;
      tableOffset += 12;
    }
    bmp->RedMask = U32(m);
    bmp->GreenMask = U32(m + 4);
    bmp->BlueMask = U32(m + 8);
    // Only headers of 56 bytes or more carry an alpha mask.
    bmp->AlphaMask = infoSize >= 56 ? U32(m + 12) : 0;
    for (std::uint32_t mask : {bmp->RedMask, bmp->GreenMask, bmp->BlueMask, bmp->AlphaMask})
      if (!ValidMask(mask, bits)) return nullptr;
  } else if (bits == 16) {
    bmp->RedMask = 0x7C00;
    bmp->GreenMask = 0x03E0;
    bmp->BlueMask = 0x001F;
  }

  if (bits <= 8) {
    const std::uint32_t maxColors = 1u << bits;
    // A biClrUsed of 0 means a full table, for example 16 entries at 4 bits.
    const std::uint32_t colors = clrUsed ? clrUsed : maxColors;
    if (colors > maxColors) return nullptr;
    // Dividing rather than multiplying keeps this check from overflowing.
    if ((size - tableOffset) / 4 < colors) return nullptr;
    bmp->Colors.resize(colors);
    for (std::uint32_t i = 0; i < colors; ++i) {
      const std::uint8_t* q = data + tableOffset + 4 * i;
      bmp->Colors[i] = RGBQUAD{q[0], q[1], q[2], 0};
    }
    tableOffset += 4 * std::size_t{colors};
  }
  // The pixel data may not begin inside the headers or the table, nor beyond the end of the file.
  if (offBits < tableOffset || offBits > size) return nullptr;

  const std::uint8_t* pixels = data + offBits;
  const std::size_t available = size - offBits;
  const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  // Uncompressed rows must all be in the file before anything is allocated for them.
  const std::uint64_t rowBytes = BitmapObject::RowBytes(static_cast<std::uint64_t>(width), bits);
  // rowBytes is never 0 because width is positive. For example, width 3 at 24 bits gives (72 + 31)
  // / 32 * 4 = 12 bytes per row.
  if (!rle && available / rowBytes < static_cast<std::uint64_t>(height)) return nullptr;

  // The file's masks are kept here because the bitmap's own masks are replaced for 32 bits below.
  const DWORD fileRed = bmp->RedMask, fileGreen = bmp->GreenMask, fileBlue = bmp->BlueMask,
              fileAlpha = bmp->AlphaMask;
  // Allocate also refuses anything above kMaxBytes. It returns zero-filled memory, and DecodeRle
  // relies on that for pixels it skips.
  if (!bmp->Allocate(width, height, bits)) return nullptr;
  const std::size_t stride = static_cast<std::size_t>(bmp->Stride);

  if (rle) {
    std::size_t length = available;
    // A nonzero biSizeImage limits the RLE data and must fit within the file.
    if (sizeImage != 0) {
      if (sizeImage > available) return nullptr;
      length = sizeImage;
    }
    if (!DecodeRle(*bmp, pixels, pixels + length, compression == BI_RLE4)) return nullptr;
  } else {
    // Repacking is needed only for 32-bit bitfields whose masks differ from B, G, R bytes with
    // alpha in the top byte or absent.
    const bool convert = bits == 32 && compression == BI_BITFIELDS &&
                         !(fileRed == 0x00FF0000 && fileGreen == 0x0000FF00 && fileBlue == 0x000000FF &&
                           (fileAlpha == 0 || fileAlpha == 0xFF000000));
    for (std::int32_t r = 0; r < height; ++r) {
      const std::uint8_t* src = pixels + static_cast<std::size_t>(r) * stride;
      // Bitmap row 0 is the bottom row, so a top-down file's first row goes to row height − 1.
      BYTE* dst = bmp->Row(topDown ? height - 1 - r : r);
      if (!convert) {
        // stride equals rowBytes, and the size check above guaranteed that every row is present.
        std::memcpy(dst, src, stride);
        continue;
      }
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint32_t v = U32(src + 4 * static_cast<std::size_t>(x));
        dst[4 * x + 0] = Channel(v, fileBlue);
        dst[4 * x + 1] = Channel(v, fileGreen);
        dst[4 * x + 2] = Channel(v, fileRed);
        // Without an alpha mask the pixel is made opaque.
        dst[4 * x + 3] = fileAlpha ? Channel(v, fileAlpha) : 255;
      }
    }
    // From here on, every 32-bit bitmap is described by the standard masks.
    if (bits == 32) {
      bmp->RedMask = 0x00FF0000;
      bmp->GreenMask = 0x0000FF00;
      bmp->BlueMask = 0x000000FF;
      bmp->AlphaMask = 0xFF000000;
    }
  }

  if (loadTransparent && bits <= 8) {
    // The first pixel the file stores: the bottom-left one, or the top-left one of a top-down file.
    const BYTE first = bmp->Row(topDown ? height - 1 : 0)[0];
    // Below 8 bits the first pixel sits in the top bits of its byte: at 4 bits, a byte of 0xA3
    // gives index 0xA.
    const unsigned index = bits == 8 ? first : first >> (8 - bits);
    // An index beyond a short colour table leaves the table unchanged.
    if (index < bmp->Colors.size()) bmp->Colors[index] = RGBQUAD{255, 255, 255, 0};
  }
  return bmp;
}

}  // namespace platform
