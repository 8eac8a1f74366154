// gdi32: bitmaps loaded from BMP files as device-independent bitmap sections, and the
// records and constants that describe them.
#pragma once

#include "../types.h"

// ---- records ----
struct BITMAP {
  LONG bmType;        // always 0
  LONG bmWidth;
  LONG bmHeight;      // positive: the rows lie bottom-up in memory
  LONG bmWidthBytes;  // bytes per row, a multiple of 4
  WORD bmPlanes;      // always 1
  WORD bmBitsPixel;
  void* bmBits;       // the pixel memory, owned by the bitmap
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is 14 bytes");

// ---- constants ----
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;

inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_MONOCHROME = 0x0001;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_LOADTRANSPARENT = 0x0020;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x1000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
inline constexpr UINT LR_SHARED = 0x8000;

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr DWORD BI_JPEG = 4;
inline constexpr DWORD BI_PNG = 5;

inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// ---- calls ----
// Loads a BMP file as a device-independent bitmap section: `type` IMAGE_BITMAP, `flags`
// with LR_LOADFROMFILE (LR_CREATEDIBSECTION is implied), `cx` and `cy` 0 (the image's own
// size). The rows lie bottom-up in memory, each padded to 4 bytes, pixels in B, G, R(, A)
// byte order; images of 8 bits or fewer keep their colour table. With LR_LOADTRANSPARENT
// the colour-table entry of the image's first pixel becomes the window colour (white).
// Returns 0 for anything it cannot load. The caller owns the bitmap (DeleteObject).
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// For a bitmap: fills a BITMAP record when `size` is at least sizeof(BITMAP) and returns
// sizeof(BITMAP); with a null `buffer` returns the size only. 0 for anything else.
int GetObjectA(HGDIOBJ object, int size, void* buffer);
