// Mouse messages sent to the main window through its real window procedure, and a clean
// slate of mouse and view state for the view-control tests.
#pragma once

#include "platform/win32.h"
#include "velvik/window/state.h"

namespace view_test {

// Client coordinates travel as unsigned 16-bit values: -3 arrives as 65533.
inline LPARAM At(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

inline void Send(UINT message, int x, int y, WPARAM keys = 0) {
  SendMessageA(velvik::HWindow, message, keys, At(x, y));
}
inline void LeftDown(int x, int y) { Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
inline void LeftUp(int x, int y) { Send(WM_LBUTTONUP, x, y); }
inline void RightDown(int x, int y) { Send(WM_RBUTTONDOWN, x, y, MK_RBUTTON); }
inline void RightUp(int x, int y) { Send(WM_RBUTTONUP, x, y); }
inline void Move(int x, int y) { Send(WM_MOUSEMOVE, x, y); }

inline void ResetViewState() {
  using namespace velvik;
  if (GetCapture() != 0) ReleaseCapture();
  LeftMouseDown = RightMouseDown = LeftMouseDown2 = RightMouseDown2 = false;
  MouseFree = false;
  XCoord = YCoord = ZCoord = 0;
  SetMX = SetMY = SetOMX = SetOMY = 0;
  MPos = {0, 0};
  MSpeed = 0;
  XRot = YRot = Depth = XRot2 = YRot2 = Depth2 = 0.0f;
  My = {0, 0, 0};
}

}  // namespace view_test
