// The framework's windowed main window, reporting what GetClientRect and GetWindowRect say
// as "client W H window LEFT TOP RIGHT BOTTOM" each time that changes, until closed or the
// number of frames given.
//
// Usage: window_size_probe WIDTH HEIGHT [frames]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "velvik/velvik.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const long frames = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("size probe", std::atoi(argv[1]), std::atoi(argv[2]), 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0.5, 0);
  char last[128] = "";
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
    if (std::strcmp(line, last) != 0) {
      std::fputs(line, stdout);
      std::fflush(stdout);
      std::strcpy(last, line);
    }
  }
  velvik::DeleteOGLWindow();
}
