// A window made the Win32 way with CW_USEDEFAULT for its place: prints "shown" once it is
// on the screen, "key XX" for every key it gets (the virtual-key code in hex), and ends when
// it is closed.
#include <cstdio>

#include "tests/platform/probe_class.h"

static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      std::printf("key %02X\n", static_cast<unsigned>(wParam));
      std::fflush(stdout);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

int main() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterProbeClass("PlaceProbe", Proc)) return 1;
  // A fixed-size window with a 400x300 client area, as the demo's: window managers that
  // tile let it float.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT r = {0, 0, 400, 300};
  AdjustWindowRect(&r, style, FALSE);
  const HWND wnd = CreateWindowExA(0, "PlaceProbe", "Default place", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (!wnd) return 2;
  ShowWindow(wnd, SW_SHOW);
  UpdateWindow(wnd);
  std::printf("shown\n");
  std::fflush(stdout);
  RunMessageLoop();
  return 0;
}
