// A full-screen window of the framework, for desktops where nobody can answer the demo's
// question (a compositor with no keyboard): the framework's main window in full-screen
// mode, cleared to green every frame until Escape, closing, or the number of frames given.
//
// Usage: fullscreen_probe [frames]
#include <cstdlib>

#include "velvik/velvik.h"

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("fullscreen probe", 640, 480, 32, true);
  velvik::OpenGL_Init(100, 1, 0, 0.5, 0);
  for (long frame = 0; velvik::Active && (frames <= 0 || frame < frames); ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    velvik::SetGLMsg();
    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
}
