// A window with the demo's windowed style whose procedure writes down every input message
// it receives, with its parameters decoded; it pumps as the framework does (look, take,
// translate, dispatch) until the window is closed; F2 keeps it busy for 1.5 s. Built by both
// builds, so that the side-by-side test can send both the same real X input and compare what
// each reports.
//   message_log OUT.txt
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/win32.h"
#include "velvik/window/lifecycle.h"

namespace {

std::FILE* g_log = nullptr;

const char* Name(UINT m) {
  switch (m) {
    case WM_KEYDOWN: return "KEYDOWN";
    case WM_KEYUP: return "KEYUP";
    case WM_CHAR: return "CHAR";
    case WM_SYSKEYDOWN: return "SYSKEYDOWN";
    case WM_SYSKEYUP: return "SYSKEYUP";
    case WM_SYSCHAR: return "SYSCHAR";
    case WM_MOUSEMOVE: return "MOUSEMOVE";
    case WM_LBUTTONDOWN: return "LBUTTONDOWN";
    case WM_LBUTTONUP: return "LBUTTONUP";
    case WM_RBUTTONDOWN: return "RBUTTONDOWN";
    case WM_RBUTTONUP: return "RBUTTONUP";
    case WM_MBUTTONDOWN: return "MBUTTONDOWN";
    case WM_MBUTTONUP: return "MBUTTONUP";
    case WM_CONTEXTMENU: return "CONTEXTMENU";
    case WM_CAPTURECHANGED: return "CAPTURECHANGED";
    default: return nullptr;
  }
}

LRESULT LogProc(HWND wnd, UINT m, WPARAM wp, LPARAM lp) {
  if (const char* name = Name(m)) {
    const auto l = static_cast<unsigned long>(static_cast<DWORD>(lp));
    if (m >= WM_KEYDOWN && m <= WM_SYSCHAR)
      std::fprintf(g_log, "%s %lu count=%lu scan=0x%02lx ext=%lu alt=%lu prev=%lu up=%lu\n", name,
                   static_cast<unsigned long>(wp), l & 0xFFFF, (l >> 16) & 0xFF, (l >> 24) & 1, (l >> 29) & 1,
                   (l >> 30) & 1, (l >> 31) & 1);
    else if (m == WM_CONTEXTMENU || m == WM_CAPTURECHANGED)
      std::fprintf(g_log, "%s\n", name);
    else
      std::fprintf(g_log, "%s x=%lu y=%lu keys=0x%lx\n", name, l & 0xFFFF, (l >> 16) & 0xFFFF,
                   static_cast<unsigned long>(wp));
    std::fflush(g_log);
  }
  // F2 makes the program busy for a moment, as a slow frame does: input waits meanwhile.
  if (m == WM_KEYDOWN && wp == VK_F2) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) SetCapture(wnd);
  if (m == WM_LBUTTONUP || m == WM_RBUTTONUP) ReleaseCapture();
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(wnd, m, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  g_log = std::fopen(argv[1], "wb");  // binary: the same line ends on both
  if (!g_log) return 1;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = LogProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VelvikMessageLog";
  if (!RegisterClassA(&wc)) return 1;
  const HWND wnd = CreateWindowExA(0, wc.lpszClassName, "velvik message log", velvik::WINDOWED_STYLE, CW_USEDEFAULT,
                                   CW_USEDEFAULT, 800, 600, 0, 0, wc.hInstance, nullptr);
  if (!wnd) return 1;
  ShowWindow(wnd, SW_SHOWDEFAULT);
  UpdateWindow(wnd);
  MSG msg;
  for (;;) {
    if (!PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (!GetMessageA(&msg, 0, 0, 0)) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::fclose(g_log);
  return 0;
}
