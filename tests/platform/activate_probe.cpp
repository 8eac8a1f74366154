// Two windows made the Win32 way, "First" and then "Second", activated by the program from
// its keys: F calls SetForegroundWindow(First), S SetFocus(Second), A SetActiveWindow(First),
// B BringWindowToTop(Second). It prints "shown" once both are on the screen, and for every
// key "key XX in NAME" (the virtual-key code in hex, the window that got it) and then what
// the call returned: "was NAME" (or "was none") for SetFocus and SetActiveWindow, "ok 0|1"
// for the others. Escape ends it.
#include <cstdio>

#include "tests/platform/probe_class.h"

static HWND first = nullptr, second = nullptr;

static const char* Name(HWND w) { return w == first ? "First" : w == second ? "Second" : "none"; }

static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      std::printf("key %02X in %s\n", static_cast<unsigned>(wParam), Name(wnd));
      switch (wParam) {
        case 'F': std::printf("ok %d\n", SetForegroundWindow(first) ? 1 : 0); break;
        case 'S': std::printf("was %s\n", Name(SetFocus(second))); break;
        case 'A': std::printf("was %s\n", Name(SetActiveWindow(first))); break;
        case 'B': std::printf("ok %d\n", BringWindowToTop(second) ? 1 : 0); break;
        case VK_ESCAPE: PostQuitMessage(0); break;
      }
      std::fflush(stdout);
      return 0;
    default:
      return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

int main() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterProbeClass("ActivateProbe", Proc)) return 1;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  first = CreateWindowExA(0, "ActivateProbe", "First", style, 50, 50, 300, 200, nullptr, nullptr, instance, nullptr);
  second = CreateWindowExA(0, "ActivateProbe", "Second", style, 450, 50, 300, 200, nullptr, nullptr, instance,
                           nullptr);
  if (!first || !second) return 2;
  ShowWindow(first, SW_SHOW);
  UpdateWindow(first);
  ShowWindow(second, SW_SHOW);
  UpdateWindow(second);
  std::printf("shown\n");
  std::fflush(stdout);
  RunMessageLoop();
  DestroyWindow(second);
  DestroyWindow(first);
  return 0;
}
