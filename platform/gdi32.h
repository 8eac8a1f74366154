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
// What the display behind a device context (a window's, the screen's, a memory one) is: the
// screen's size in the program's pixels (HORZRES, VERTRES, as GetSystemMetrics gives it) and
// in real pixels whatever the program's awareness (DESKTOPHORZRES, DESKTOPVERTRES), its dots
// per inch (LOGPIXELSX, LOGPIXELSY: 96 to a program that is not DPI-aware, the system's DPI
// to an aware one) and its colour depth (BITSPIXEL 32, PLANES 1). 0 for another index or an
// unknown device context.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
int GetDeviceCaps(HDC dc, int index);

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
