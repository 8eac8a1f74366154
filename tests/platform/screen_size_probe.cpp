// A window whose client area is the whole screen, made as a Win32 program makes one: the
// outer rectangle AdjustWindowRect gives for a client area of the screen's size at the
// screen's corner. The style is the first argument: "overlapped" (WS_OVERLAPPEDWINDOW),
// "popup" (WS_POPUP) or "popup-caption" (WS_POPUP with a caption). Prints "client W H" once it
// is shown, and ends when it is closed or a key is pressed in it.
//
// Usage: screen_size_probe STYLE
#include <cstdio>
#include <cstring>

#include "tests/platform/probe_class.h"

static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      DestroyWindow(wnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  DWORD style;
  if (!std::strcmp(argv[1], "overlapped"))
    style = WS_OVERLAPPEDWINDOW;
  else if (!std::strcmp(argv[1], "popup"))
    style = WS_POPUP;
  else if (!std::strcmp(argv[1], "popup-caption"))
    style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  else
    return 2;
  if (!RegisterProbeClass("ScreenSizeProbe", Proc)) return 1;
  RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  AdjustWindowRect(&r, style, FALSE);
  const HWND wnd = CreateWindowExA(0, "ScreenSizeProbe", "Screen size", style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!wnd) return 3;
  ShowWindow(wnd, SW_SHOW);
  UpdateWindow(wnd);
  RECT client = {};
  GetClientRect(wnd, &client);
  std::printf("client %ld %ld\n", static_cast<long>(client.right), static_cast<long>(client.bottom));
  std::fflush(stdout);
  RunMessageLoop();
  return 0;
}
