// Internal to gdi32: the object behind a bitmap handle, shared by the calls that load,
// describe, select and copy bitmaps.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gdi32/bitmap.h"
#include "platform/handles.h"

namespace platform {

// A device-independent bitmap section: `Height` rows of `Stride` bytes, the bottom row
// first, each row padded with zeros to a multiple of 4 bytes.
//  - 1, 4 and 8 bits: colour-table indices, most significant bits first in each byte;
//    `Colors` holds the table (at most 2^bits entries).
//  - 16 bits: little-endian words whose channels `RedMask`, `GreenMask`, `BlueMask`
//    (and `AlphaMask`) select; 5-5-5 unless the file gave its own masks.
//  - 24 bits: B, G, R bytes.  32 bits: B, G, R, A bytes.
struct BitmapObject : HandleObject {
  static constexpr Kind kKind = Kind::Bitmap;

  struct FreeBytes {
    void operator()(BYTE* p) const { std::free(p); }
  };

  LONG Width = 0;
  LONG Height = 0;
  LONG Stride = 0;
  WORD BitsPerPixel = 0;
  DWORD RedMask = 0, GreenMask = 0, BlueMask = 0, AlphaMask = 0;
  std::vector<RGBQUAD> Colors;
  std::unique_ptr<BYTE[], FreeBytes> Bits;

  // Bytes per row of a bitmap `width` pixels wide at `bits` per pixel (padded to 4).
  static std::uint64_t RowBytes(std::uint64_t width, unsigned bits) {
    return ((width * bits + 31) / 32) * 4;
  }

  // The largest pixel memory a bitmap may have; larger requests are refused.
  static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 30;

  // Sets the size and allocates zero-filled pixel memory. False (nothing allocated) when
  // a side is not positive, `bits` is not 1, 4, 8, 16, 24 or 32, the memory would exceed
  // kMaxBytes, or the allocation fails.
  bool Allocate(LONG width, LONG height, WORD bits) {
    if (width <= 0 || height <= 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const std::uint64_t stride = RowBytes(static_cast<std::uint64_t>(width), bits);
    const std::uint64_t total = stride * static_cast<std::uint64_t>(height);
    if (total > kMaxBytes) return false;
    BYTE* p = static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(total), 1));
    if (!p) return false;
    Bits.reset(p);
    Width = width;
    Height = height;
    Stride = static_cast<LONG>(stride);
    BitsPerPixel = bits;
    return true;
  }

  BYTE* Row(LONG y) { return Bits.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride); }
  const BYTE* Row(LONG y) const {
    return Bits.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride);
  }
};

}  // namespace platform
