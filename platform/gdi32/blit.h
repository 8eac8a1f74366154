// gdi32: memory device contexts, device-independent bitmap sections, palettes and blits.
#pragma once

#include "bitmap.h"
#include "../types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

// GetCurrentObject kinds.
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// Raster operations.
#define SRCCOPY 0x00CC0020

#define GDI_ERROR 0xFFFFFFFF

// ---- memory device contexts ----
// A memory device context (the `dc` argument only names the device; 0 is the screen). It
// starts with a 1 x 1 placeholder bitmap and the default palette selected.
HDC CreateCompatibleDC(HDC dc);
// Releases a memory device context; the objects selected into it stay alive. FALSE for
// window and screen device contexts.
BOOL DeleteDC(HDC dc);
// The object of kind OBJ_BITMAP, OBJ_PAL or OBJ_FONT selected into the device context.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// ---- device-independent bitmap sections ----
// A bottom-up bitmap of the header's size and depth (1, 4, 8, 16, 24 or 32 bits, BI_RGB;
// 16 bits are 5-5-5) with zeroed pixels, the colour table of `info` for 8 bits or fewer
// (biClrUsed entries, all 2^bits when 0), and its pixel address in `*bits`. Only
// DIB_RGB_COLORS and no file-mapping `section`; top-down (negative height) sections are
// not supported. 0 (and `*bits` null) on failure.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// Copies up to `count` colour-table entries from `start` of the bitmap selected into `dc`;
// the number copied (0 for a bitmap without a table).
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);

// ---- palettes ----
// A palette of palNumEntries (1..1024) entries; palVersion must be 0x300.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The 256-colour halftone palette: the 6 x 6 x 6 colour cube, a grey ramp and the system colours.
HPALETTE CreateHalftonePalette(HDC dc);
// Copies up to `count` entries from `start`; with null `entries` returns the entry count.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// Selects the palette; the previous one, 0 on failure. Colours on these true-colour
// surfaces do not depend on the palette.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Number of entries of the selected palette, GDI_ERROR for a dead device context.
UINT RealizePalette(HDC dc);

// ---- blits ----
// Copies a width x height block from (sx, sy) of `src` to (x, y) of `dst` with SRCCOPY,
// converting 1, 4, 8, 16, 24 and 32-bit pixels to the destination's 24 or 32 bits through
// the source's colour table or channel masks. Sources and destinations are memory device
// contexts with a bitmap selected, or child windows' device contexts (their painted
// pixels). Coordinates are top-down; the block is clipped to both surfaces.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);

#ifdef __cplusplus
}  // extern "C"
#endif
