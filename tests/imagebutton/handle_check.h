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
  for (HANDLE h = first + 1; h < last; ++h)
    if (platform::HandleKind(h, nullptr)) live.push_back(h);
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
