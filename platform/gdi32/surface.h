// Internal to gdi32: palettes, memory device contexts and the pixel surfaces blits read
// and write.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi32.h"
#include "platform/gdi32/blit.h"
#include "platform/gdi32/dc_object.h"
#include "platform/handles.h"

namespace platform {

struct PaletteObject : HandleObject {
  static constexpr Kind kKind = Kind::Palette;
  std::vector<PALETTEENTRY> entries;
};

// True for a device context made by CreateCompatibleDC.
bool IsMemoryDC(const DeviceContext* dc);
// The 1 x 1 bitmap a new memory device context holds (remade if someone deleted it).
HBITMAP PlaceholderBitmap();
// The palette every device context starts with: the 20 system colours.
HPALETTE DefaultPalette();

// Selectors used by SelectObject: the object replaced, 0 on failure.
HGDIOBJ SelectBitmap(DeviceContext* dc, HBITMAP bitmap);
HGDIOBJ SelectPaletteObject(DeviceContext* dc, HPALETTE palette);

// Pixels a blit reads or writes: rows of `stride` bytes, row 0 the top one unless
// `bottomUp`. For 8 bits or fewer `colors` is the colour table; for 16 and 32 bits with
// masks the channels are taken through them.
struct Surface {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;
  int bpp = 0;
  bool bottomUp = false;
  const RGBQUAD* colors = nullptr;
  std::size_t colorCount = 0;
  DWORD redMask = 0, greenMask = 0, blueMask = 0;
  bool keepAlpha = false;  // a child window's pixels: the A byte holds its shape

  std::uint8_t* Row(int y) const {
    return bits + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
  }
};

// The surface behind a device context: the bitmap selected into a memory device context,
// or the painted pixels of a child window. False when there is none.
bool SurfaceOf(HDC dc, Surface* surface);

}  // namespace platform
