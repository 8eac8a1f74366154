// Tells where the real Win32 places a top-level window, for the end-to-end tests under
// Wine: "outer LEFT TOP RIGHT BOTTOM client X Y WIDTH HEIGHT" (the client area's origin in
// screen pixels), or "none" (exit code 1) when no window has the title.
//   window_probe.exe TITLE
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const HWND wnd = FindWindowA(nullptr, argv[1]);
  RECT outer = {}, client = {};
  POINT origin = {0, 0};
  if (!wnd || !GetWindowRect(wnd, &outer) || !GetClientRect(wnd, &client) || !ClientToScreen(wnd, &origin)) {
    std::puts("none");
    return 1;
  }
  std::printf("outer %ld %ld %ld %ld client %ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom,
              origin.x, origin.y, client.right - client.left, client.bottom - client.top);
  return 0;
}
