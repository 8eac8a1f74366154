// A window that is asked before the screen saver starts or the monitor powers down
// (WM_SYSCOMMAND with SC_SCREENSAVE or SC_MONITORPOWER) and prints "asked F140 0" (the
// command and lParam, in hex and decimal) each time; with "refuse" it returns 0, refusing,
// with "allow" it leaves them to DefWindowProc. Prints "shown" once its window is on the
// screen, and ends when a key is pressed in it or it is closed.
//
// Usage: idle_probe refuse|allow
#include <cstdio>
#include <cstring>

#include "tests/platform/probe_class.h"

static bool refuse = false;

static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) {
        std::printf("asked %X %ld\n", static_cast<unsigned>(wParam & 0xFFF0), static_cast<long>(lParam));
        std::fflush(stdout);
        if (refuse) return 0;
      }
      return DefWindowProcA(wnd, message, wParam, lParam);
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
  if (argc < 2 || (std::strcmp(argv[1], "refuse") && std::strcmp(argv[1], "allow"))) return 2;
  refuse = !std::strcmp(argv[1], "refuse");
  if (!RegisterProbeClass("IdleProbe", Proc)) return 1;
  const HWND wnd = CreateWindowExA(0, "IdleProbe", "Idle probe", WS_POPUP, 100, 100, 300, 200, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  if (!wnd) return 3;
  ShowWindow(wnd, SW_SHOW);
  UpdateWindow(wnd);
  std::printf("shown\n");
  std::fflush(stdout);
  RunMessageLoop();
  return 0;
}
