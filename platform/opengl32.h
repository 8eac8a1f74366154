// opengl32 (WGL): rendering contexts and extension entry points.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

// A compatibility-profile (fixed-function) context on the window behind `dc`.
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC rc);
// Makes `rc` current on the calling thread for `dc`'s window; a null `rc` makes none current.
BOOL wglMakeCurrent(HDC dc, HGLRC rc);
HGLRC wglGetCurrentContext(void);
HDC wglGetCurrentDC(void);
// The address of a GL entry point of the current context, or null. Of the WGL extension
// entry points the layer has wglGetExtensionsStringEXT and ...ARB (they list
// WGL_EXT_swap_control) and wglSwapIntervalEXT and wglGetSwapIntervalEXT; other "wgl"
// names give null.
PROC wglGetProcAddress(LPCSTR name);

#ifdef __cplusplus
}  // extern "C"
#endif

#include "opengl32/font_outlines.h"
