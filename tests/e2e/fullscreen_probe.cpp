// A window of the framework, for desktops where nobody can answer the demo's question (a
// compositor with no keyboard).
//   fullscreen_probe [frames]         the framework's main window in full-screen mode,
//                                     cleared to green every frame
//   fullscreen_probe frames window    an 800 x 600 window of fixed size (the framework's
//                                     windowed style: no sizing border, no maximize box),
//                                     cleared to blue with alpha 0, as a scene leaves the
//                                     alpha; each WM_SIZE it gets is printed ("size W H")
// It ends on Escape, on closing, or after the number of frames given (0: no limit).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "velvik/velvik.h"

namespace {

WNDPROC framework = nullptr;

LRESULT CALLBACK PrintSizes(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    std::printf("size %u %u\n", static_cast<unsigned>(LOWORD(lParam)), static_cast<unsigned>(HIWORD(lParam)));
    std::fflush(stdout);
  }
  return CallWindowProcA(framework, wnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  const bool window = argc > 2 && std::strcmp(argv[2], "window") == 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow(window ? "window probe" : "fullscreen probe", window ? 800 : 640, window ? 600 : 480, 32,
                          !window);
  if (window && velvik::HWindow) {
    framework = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(velvik::HWindow, GWLP_WNDPROC));
    SetWindowLongPtrA(velvik::HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PrintSizes));
  }
  if (window) velvik::OpenGL_Init(100, 0, 0, 0, 1);
  else velvik::OpenGL_Init(100, 1, 0, 0.5, 0);
  for (long frame = 0; velvik::Active && (frames <= 0 || frame < frames); ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    velvik::SetGLMsg();
    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
}
