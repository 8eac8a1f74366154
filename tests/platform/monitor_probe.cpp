// A Win32 program on a desktop of more than one monitor. It prints the screen's size as
// GetSystemMetrics gives it ("screen W H"), shows a window "Owner" at X,Y, asks a box owned by
// it ("Owned box"), closes it and asks one of no window's ("Lone box"), then covers the screen with a
// pop-up window "Full screen" of the screen's size and prints its client area
// ("full screen W H"), again whenever that window is resized (a tiling window manager may put
// it on another monitor, at that monitor's size); it ends when a key is pressed in that window. Each WM_DISPLAYCHANGE
// that reaches that window is printed with the screen's size read then ("display change W H,
// screen W H").
//
// Usage: monitor_probe X Y
#include <cstdio>
#include <cstdlib>

#include "tests/platform/probe_class.h"

static HWND full = nullptr;

static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      DestroyWindow(wnd);
      return 0;
    case WM_SIZE:
      if (wnd == full) {
        std::printf("full screen %u %u\n", static_cast<unsigned>(LOWORD(lParam)), static_cast<unsigned>(HIWORD(lParam)));
        std::fflush(stdout);
      }
      return 0;
    case WM_DISPLAYCHANGE:
      std::printf("display change %u %u, screen %d %d\n", static_cast<unsigned>(LOWORD(lParam)),
                  static_cast<unsigned>(HIWORD(lParam)), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
      std::fflush(stdout);
      return 0;
    case WM_DESTROY:
      if (wnd == full) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::printf("screen %d %d\n", width, height);
  std::fflush(stdout);

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterProbeClass("MonitorProbe", Proc)) return 1;
  const HWND owner = CreateWindowExA(0, "MonitorProbe", "Owner", WS_OVERLAPPEDWINDOW, std::atoi(argv[1]),
                                     std::atoi(argv[2]), 400, 300, nullptr, nullptr, instance, nullptr);
  if (!owner) return 3;
  ShowWindow(owner, SW_SHOW);
  UpdateWindow(owner);
  MessageBoxA(owner, "This box belongs to the window.", "Owned box", MB_OK);
  // Gone before the next box: Windows puts a box of no window's on the active window's
  // monitor, and on the primary one when no window is active.
  DestroyWindow(owner);
  MessageBoxA(nullptr, "This box belongs to no window.", "Lone box", MB_OK);

  full = CreateWindowExA(0, "MonitorProbe", "Full screen", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                    instance, nullptr);
  if (!full) return 4;
  ShowWindow(full, SW_SHOW);
  UpdateWindow(full);
  RECT client = {};
  GetClientRect(full, &client);
  std::printf("full screen %ld %ld\n", static_cast<long>(client.right), static_cast<long>(client.bottom));
  std::fflush(stdout);
  RunMessageLoop();
  return 0;
}
