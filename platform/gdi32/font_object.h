// Internal: the object behind a font handle, and the device context's font.
#pragma once

#include "platform/gdi32/font.h"
#include "platform/handles.h"

namespace platform {

// The object behind a font handle.
struct Font : HandleObject {
  static constexpr Kind kKind = Kind::Font;
  LOGFONTA logfont{};
};

// The font every device context starts with (no face name, default size and weight).
HFONT DefaultFont();

// The font selected into `dc` (its default font when none was selected); 0 for a dead DC.
HFONT CurrentFont(HDC dc);

struct DeviceContext;
// Selects a font into a device context; the previous font, or 0 on failure.
HGDIOBJ SelectFont(DeviceContext* dc, HFONT font);

}  // namespace platform
