// GL/wglext.h: the WGL extensions the layer has, reached through wglGetProcAddress: the
// names of their entry points' types and their presence macros.
#pragma once

#include "../windows.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef WGL_ARB_extensions_string
// The presence macro is set to 1 so that code testing it with #ifdef sees the extension, and the
// #ifndef guard leaves alone a definition another header already made. The entry point takes a
// device context and returns the space-separated extension names.
#define WGL_ARB_extensions_string 1
typedef const char *(WINAPI *PFNWGLGETEXTENSIONSSTRINGARBPROC)(HDC hdc);
#endif

#ifndef WGL_ARB_pixel_format
// The ARB pixel format attribute names come from wgl_arb.h, included only inside this guard.
#define WGL_ARB_pixel_format 1
#include "../../opengl32/wgl_arb.h"
typedef BOOL(WINAPI *PFNWGLGETPIXELFORMATATTRIBIVARBPROC)(HDC hdc, int iPixelFormat, int iLayerPlane,
                                                          UINT nAttributes, const int *piAttributes, int *piValues);
typedef BOOL(WINAPI *PFNWGLGETPIXELFORMATATTRIBFVARBPROC)(HDC hdc, int iPixelFormat, int iLayerPlane,
                                                          UINT nAttributes, const int *piAttributes, FLOAT *pfValues);
typedef BOOL(WINAPI *PFNWGLCHOOSEPIXELFORMATARBPROC)(HDC hdc, const int *piAttribIList, const FLOAT *pfAttribFList,
                                                     UINT nMaxFormats, int *piFormats, UINT *nNumFormats);
#endif

#ifndef WGL_ARB_multisample
// This extension has no entry points, so only its presence macro is defined here.
#define WGL_ARB_multisample 1
#endif

#ifndef WGL_EXT_extensions_string
#define WGL_EXT_extensions_string 1
// Unlike the ARB form, this one takes no device context.
typedef const char *(WINAPI *PFNWGLGETEXTENSIONSSTRINGEXTPROC)(void);
#endif

#ifndef WGL_EXT_swap_control
#define WGL_EXT_swap_control 1
// Interval 0 swaps at once, and 1 waits for one vertical retrace per swap.
typedef BOOL(WINAPI *PFNWGLSWAPINTERVALEXTPROC)(int interval);
typedef int(WINAPI *PFNWGLGETSWAPINTERVALEXTPROC)(void);
#endif

#ifdef __cplusplus
}  // extern "C"
#endif
