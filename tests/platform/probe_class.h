// The window class of the test probes' windows, Win32 programs built for both
// systems: a white background, the arrow cursor, and `proc` for its procedure.
#pragma once

#include "platform/win32.h"

inline bool RegisterProbeClass(const char *name, WNDPROC proc) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

// Takes and dispatches messages until WM_QUIT.
inline void RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
