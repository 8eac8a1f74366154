// Our own reader of Windows BMP files, giving the bitmap object that LoadImageA hands out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi32/bitmap_object.h"

namespace platform {

// Decodes the BMP file held in `data` (`size` bytes): 1, 4, 8, 16, 24 and 32 bits per pixel,
// BI_RGB, BI_RLE8, BI_RLE4 and BI_BITFIELDS, bottom-up and top-down rows, info headers of
// 40, 52, 56, 108 and 124 bytes. Every size is checked against `size` before it is used.
// With `loadTransparent`, a colour-table image has the table entry of its first pixel
// replaced by white. Null for anything else or any inconsistent file.
std::unique_ptr<BitmapObject> ReadBmp(const std::uint8_t* data, std::size_t size, bool loadTransparent);

}  // namespace platform
