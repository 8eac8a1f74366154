// gdi32: bitmaps loaded from BMP files as device-independent bitmap sections, and the
// records and constants that describe them.
#pragma once

#include "../types.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- records ----
typedef struct tagBITMAP {
  LONG bmType;        // always 0
  LONG bmWidth;
  LONG bmHeight;      // positive: the rows lie bottom-up in memory
  LONG bmWidthBytes;  // bytes per row, a multiple of 4
  WORD bmPlanes;      // always 1
  WORD bmBitsPixel;
  void* bmBits;       // the pixel memory, owned by the bitmap
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *PRGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFOHEADER {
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
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;
VELVIK_LAYOUT_CHECK(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)
VELVIK_LAYOUT_CHECK(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is 14 bytes");

// ---- constants ----
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x0000
#define LR_MONOCHROME 0x0001
#define LR_LOADFROMFILE 0x0010
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_LOADMAP3DCOLORS 0x1000
#define LR_CREATEDIBSECTION 0x2000
#define LR_SHARED 0x8000

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define BI_JPEG 4
#define BI_PNG 5

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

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

#ifdef __cplusplus
}  // extern "C"
#endif
