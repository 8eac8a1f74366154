// Internal: the pixel formats the layer offers.
#pragma once

#include "platform/types.h"

namespace platform {

// Sets SDL's GL attributes to the layer's window format, with `samples` samples a pixel
// (0: not multisampled); called before an SDL window with an OpenGL drawable is made.
void ApplyWindowPixelFormat(int samples = 0);
// Sets SDL's context attributes to what WGL gives (any version from 1.0, compatibility).
void RequestWglContext();

// Number of formats, and a description of format `index` (1-based). Format 1 is the
// layer's window format; each after it is the same with one of the sample counts the
// driver gives multisampled windows (found once, when first asked).
int PixelFormatCount();
bool DescribeFormat(int index, PIXELFORMATDESCRIPTOR* pfd);
// Samples a pixel of format `index` (0: not multisampled; -1: no such format).
int FormatSamples(int index);

}  // namespace platform
