// The framework's windowed main window, reporting what GetClientRect and GetWindowRect say
// as "client W H window LEFT TOP RIGHT BOTTOM" each time that changes, every WM_SIZE the
// window is sent (after its creation) as "WM_SIZE KIND WIDTH HEIGHT", whether it is
// minimized as "iconic 0|1", and on Linux the size of the drawable the rendering context
// draws on as "drawable W H", each when it changes; until closed or the number of frames given.
//
// Usage: window_size_probe WIDTH HEIGHT [frames]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "velvik/velvik.h"
#ifndef _WIN32
#include <GL/glx.h>
#endif

namespace {

WNDPROC framework_proc = nullptr;

LRESULT CALLBACK Spy(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    std::printf("WM_SIZE %u %u %u\n", static_cast<unsigned>(wParam), static_cast<unsigned>(LOWORD(lParam)),
                static_cast<unsigned>(HIWORD(lParam)));
    std::fflush(stdout);
  }
  return CallWindowProcA(framework_proc, wnd, msg, wParam, lParam);
}

// Prints `line` when it differs from what `last` holds, and keeps it there.
void Report(const char* line, char (&last)[128]) {
  if (std::strcmp(line, last) == 0) return;
  std::fputs(line, stdout);
  std::fflush(stdout);
  std::snprintf(last, sizeof last, "%s", line);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const long frames = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("size probe", std::atoi(argv[1]), std::atoi(argv[2]), 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0.5, 0);
  framework_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(velvik::HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
  char last[128] = "", lastIconic[128] = "";
#ifndef _WIN32
  char lastDrawable[128] = "";
#endif
  for (long frame = 0; velvik::Active && (frames <= 0 || frame < frames); ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    velvik::SetGLMsg();
    SwapBuffers(velvik::DCWindow);
    RECT c, w;
    if (!GetClientRect(velvik::HWindow, &c) || !GetWindowRect(velvik::HWindow, &w)) continue;
    char line[128];
    std::snprintf(line, sizeof line, "client %ld %ld window %ld %ld %ld %ld\n", static_cast<long>(c.right),
                  static_cast<long>(c.bottom), static_cast<long>(w.left), static_cast<long>(w.top),
                  static_cast<long>(w.right), static_cast<long>(w.bottom));
    Report(line, last);
    std::snprintf(line, sizeof line, "iconic %d\n", IsIconic(velvik::HWindow) ? 1 : 0);
    Report(line, lastIconic);
#ifndef _WIN32
    unsigned dw = 0, dh = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &dw);
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &dh);
    std::snprintf(line, sizeof line, "drawable %u %u\n", dw, dh);
    Report(line, lastDrawable);
#endif
  }
  velvik::DeleteOGLWindow();
}
