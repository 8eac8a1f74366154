// Internal: WGL_ARB_pixel_format's calls, reached through wglGetProcAddress: the layer's
// pixel formats (gdi32/pixelformat_table.h) described and chosen by attributes, with
// WGL_ARB_multisample's two.
#pragma once

#include "platform/types.h"

namespace platform {

BOOL WglGetPixelFormatAttribivARB(HDC dc, int format, int layer, UINT count, const int* attributes, int* values);
BOOL WglGetPixelFormatAttribfvARB(HDC dc, int format, int layer, UINT count, const int* attributes, FLOAT* values);
BOOL WglChoosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                             int* formats, UINT* formatCount);

}  // namespace platform
