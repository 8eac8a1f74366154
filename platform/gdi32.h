// gdi32: device contexts, pixel formats, buffer swap and GDI objects.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- device contexts ----
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);
HWND WindowFromDC(HDC dc);

// ---- pixel formats and buffer swap ----
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
int GetPixelFormat(HDC dc);
// Fills `pfd` with format `format` (1-based) and returns the number of formats; with a null
// `pfd` only the count is returned.
int DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* pfd);
BOOL SwapBuffers(HDC dc);

// ---- GDI objects ----
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- the rest of gdi32, one header per service ----
#include "gdi32/bitmap.h"
#include "gdi32/font.h"
#include "gdi32/blit.h"
#include "gdi32/region.h"
