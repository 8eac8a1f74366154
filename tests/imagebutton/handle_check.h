// A check that no handle made meanwhile is alive, through our layer's handle table.
#pragma once

#include <vector>

#include "platform/handles.h"
#include "platform/win32.h"

namespace ib_test {

// Handles are given out in increasing order: a marker taken before and after some work
// brackets every handle the work made.
inline HANDLE HandleMarker() {
  const HRGN r = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(r);
  return r;
}

// Handles made between the two markers that are still alive.
inline std::vector<HANDLE> LiveHandlesBetween(HANDLE first, HANDLE last) {
  std::vector<HANDLE> live;
  for (std::uintptr_t n = platform::HandleNumber(first) + 1; n < platform::HandleNumber(last); ++n)
    if (platform::HandleKind(reinterpret_cast<HANDLE>(n), nullptr)) live.push_back(reinterpret_cast<HANDLE>(n));
  return live;
}

// Creates the objects the layer makes once and keeps (the screen device context, the
// placeholder bitmap and the default palette), so they do not show up as leaks.
inline void WarmUpSharedObjects() {
  const HDC dc = CreateCompatibleDC(GetDC(0));
  GetCurrentObject(dc, OBJ_PAL);
  DeleteDC(dc);
}

}  // namespace ib_test
