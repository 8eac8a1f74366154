// Internal: the object behind a device-context handle.
#pragma once

#include "platform/handles.h"
#include "platform/types.h"

namespace platform {

struct DeviceContext : HandleObject {
  static constexpr Kind kKind = Kind::DeviceContext;

  HWND window = 0;  // the window it draws on; 0 for a memory device context
  // Objects selected into it.
  HFONT font = 0;
  HBITMAP bitmap = 0;
  HPALETTE palette = 0;
  HBRUSH brush = 0;
};

DeviceContext* FindDC(HDC dc);

}  // namespace platform
