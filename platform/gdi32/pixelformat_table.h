// Internal: the pixel formats the layer offers.
#pragma once

#include "platform/types.h"

namespace platform {

// Sets SDL's GL attributes to the layer's window format; called before an SDL window
// with an OpenGL drawable is made.
void ApplyWindowPixelFormat();
// Sets SDL's context attributes to what WGL gives (any version from 1.0, compatibility).
void RequestWglContext();

// Number of formats, and a description of format `index` (1-based).
int PixelFormatCount();
bool DescribeFormat(int index, PIXELFORMATDESCRIPTOR* pfd);

}  // namespace platform
