// WGL_ARB_pixel_format over the layer's pixel formats: each described by its attributes,
// and chosen by them as the extension matches and orders them (exact attributes, least
// values, the fewest samples that meet the least asked for first).
#include "platform/opengl32/wgl_pixel_format.h"

#include <algorithm>
#include <vector>

#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/pixelformat_table.h"
#include "platform/kernel32.h"
#include "platform/opengl32/wgl_arb.h"

namespace platform {
namespace {

// Attribute `attribute` of format `format`; false for an attribute the extensions do not have.
bool Attribute(int format, int attribute, int* value) {
  PIXELFORMATDESCRIPTOR pfd;
  if (!DescribeFormat(format, &pfd)) return false;
  const int samples = FormatSamples(format);
  switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB: *value = PixelFormatCount(); return true;
    case WGL_DRAW_TO_WINDOW_ARB: *value = (pfd.dwFlags & PFD_DRAW_TO_WINDOW) != 0; return true;
    case WGL_DRAW_TO_BITMAP_ARB: *value = (pfd.dwFlags & PFD_DRAW_TO_BITMAP) != 0; return true;
    case WGL_ACCELERATION_ARB: *value = WGL_FULL_ACCELERATION_ARB; return true;
    case WGL_SWAP_METHOD_ARB: *value = WGL_SWAP_UNDEFINED_ARB; return true;
    case WGL_SUPPORT_GDI_ARB: *value = (pfd.dwFlags & PFD_SUPPORT_GDI) != 0; return true;
    case WGL_SUPPORT_OPENGL_ARB: *value = (pfd.dwFlags & PFD_SUPPORT_OPENGL) != 0; return true;
    case WGL_DOUBLE_BUFFER_ARB: *value = (pfd.dwFlags & PFD_DOUBLEBUFFER) != 0; return true;
    case WGL_STEREO_ARB: *value = (pfd.dwFlags & PFD_STEREO) != 0; return true;
    case WGL_PIXEL_TYPE_ARB: *value = pfd.iPixelType == PFD_TYPE_RGBA ? WGL_TYPE_RGBA_ARB : WGL_TYPE_COLORINDEX_ARB; return true;
    case WGL_COLOR_BITS_ARB: *value = pfd.cColorBits; return true;
    case WGL_RED_BITS_ARB: *value = pfd.cRedBits; return true;
    case WGL_RED_SHIFT_ARB: *value = pfd.cRedShift; return true;
    case WGL_GREEN_BITS_ARB: *value = pfd.cGreenBits; return true;
    case WGL_GREEN_SHIFT_ARB: *value = pfd.cGreenShift; return true;
    case WGL_BLUE_BITS_ARB: *value = pfd.cBlueBits; return true;
    case WGL_BLUE_SHIFT_ARB: *value = pfd.cBlueShift; return true;
    case WGL_ALPHA_BITS_ARB: *value = pfd.cAlphaBits; return true;
    case WGL_ALPHA_SHIFT_ARB: *value = pfd.cAlphaShift; return true;
    case WGL_ACCUM_BITS_ARB: *value = pfd.cAccumBits; return true;
    case WGL_ACCUM_RED_BITS_ARB: *value = pfd.cAccumRedBits; return true;
    case WGL_ACCUM_GREEN_BITS_ARB: *value = pfd.cAccumGreenBits; return true;
    case WGL_ACCUM_BLUE_BITS_ARB: *value = pfd.cAccumBlueBits; return true;
    case WGL_ACCUM_ALPHA_BITS_ARB: *value = pfd.cAccumAlphaBits; return true;
    case WGL_DEPTH_BITS_ARB: *value = pfd.cDepthBits; return true;
    case WGL_STENCIL_BITS_ARB: *value = pfd.cStencilBits; return true;
    case WGL_AUX_BUFFERS_ARB: *value = pfd.cAuxBuffers; return true;
    case WGL_SAMPLE_BUFFERS_ARB: *value = samples > 0; return true;
    case WGL_SAMPLES_ARB: *value = samples; return true;
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_NUMBER_OVERLAYS_ARB:
    case WGL_NUMBER_UNDERLAYS_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_TRANSPARENT_RED_VALUE_ARB:
    case WGL_TRANSPARENT_GREEN_VALUE_ARB:
    case WGL_TRANSPARENT_BLUE_VALUE_ARB:
    case WGL_TRANSPARENT_ALPHA_VALUE_ARB:
    case WGL_TRANSPARENT_INDEX_VALUE_ARB:
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB: *value = 0; return true;
    default: return false;
  }
}

// Attributes a format must have as asked; all others it must have at least as asked.
bool MatchedExactly(int attribute) {
  switch (attribute) {
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_DRAW_TO_BITMAP_ARB:
    case WGL_ACCELERATION_ARB:
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_SWAP_METHOD_ARB:
    case WGL_TRANSPARENT_ARB:
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
    case WGL_SUPPORT_GDI_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_DOUBLE_BUFFER_ARB:
    case WGL_STEREO_ARB:
    case WGL_PIXEL_TYPE_ARB:
    case WGL_TRANSPARENT_RED_VALUE_ARB:
    case WGL_TRANSPARENT_GREEN_VALUE_ARB:
    case WGL_TRANSPARENT_BLUE_VALUE_ARB:
    case WGL_TRANSPARENT_ALPHA_VALUE_ARB:
    case WGL_TRANSPARENT_INDEX_VALUE_ARB: return true;
    default: return false;
  }
}

// Whether format `format` meets `attribute` asked as `wanted`; false with *known false for
// an attribute no format has (WGL_NUMBER_PIXEL_FORMATS_ARB is no criterion).
bool Meets(int format, int attribute, int wanted, bool* known) {
  int value = 0;
  *known = attribute != WGL_NUMBER_PIXEL_FORMATS_ARB && Attribute(format, attribute, &value);
  if (!*known) return false;
  // The swap method and acceleration are the driver's to pick where WGL leaves it open.
  if (attribute == WGL_SWAP_METHOD_ARB && wanted != WGL_SWAP_COPY_ARB) return true;
  if (attribute == WGL_ACCELERATION_ARB) return wanted != WGL_NO_ACCELERATION_ARB;
  return MatchedExactly(attribute) ? value == wanted : value >= wanted;
}

BOOL Invalid() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace

BOOL WglGetPixelFormatAttribivARB(HDC dc, int format, int, UINT count, const int* attributes, int* values) {
  if (!FindDC(dc) || (count && (!attributes || !values))) return Invalid();
  for (UINT i = 0; i < count; ++i) {
    // The number of formats needs no format; every other attribute a valid one.
    const int f = attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB ? 1 : format;
    if (!Attribute(f, attributes[i], &values[i])) return Invalid();
  }
  return TRUE;
}

BOOL WglGetPixelFormatAttribfvARB(HDC dc, int format, int layer, UINT count, const int* attributes, FLOAT* values) {
  if (!FindDC(dc) || (count && (!attributes || !values))) return Invalid();
  for (UINT i = 0; i < count; ++i) {
    int value = 0;
    if (!WglGetPixelFormatAttribivARB(dc, format, layer, 1, &attributes[i], &value)) return FALSE;
    values[i] = static_cast<FLOAT>(value);
  }
  return TRUE;
}

BOOL WglChoosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                             int* formats, UINT* formatCount) {
  if (!FindDC(dc) || !formats || !formatCount) return Invalid();
  // The criteria: each list of attribute and value pairs ends at a 0.
  std::vector<std::pair<int, int>> asked;
  for (const int* a = intAttributes; a && *a; a += 2) asked.emplace_back(a[0], a[1]);
  for (const FLOAT* a = floatAttributes; a && *a != 0; a += 2)
    asked.emplace_back(static_cast<int>(a[0]), static_cast<int>(a[1]));
  std::vector<int> matching;
  for (int f = 1; f <= PixelFormatCount(); ++f) {
    bool all = true;
    for (const auto& [attribute, wanted] : asked) {
      bool known = false;
      if (!Meets(f, attribute, wanted, &known)) {
        if (!known) return Invalid();
        all = false;
      }
    }
    if (all) matching.push_back(f);
  }
  // Formats come fewest samples first: those that meet the least asked and waste nothing.
  std::stable_sort(matching.begin(), matching.end(),
                   [](int a, int b) { return FormatSamples(a) < FormatSamples(b); });
  // At most `maxFormats` given, and the count says how many were: a program that walks the
  // count never reads past what it gave room for.
  const UINT given = std::min<UINT>(maxFormats, static_cast<UINT>(matching.size()));
  std::copy_n(matching.begin(), given, formats);
  *formatCount = given;
  return TRUE;
}

}  // namespace platform
