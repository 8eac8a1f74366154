// The program has its say before its window closes: the window's procedure is subclassed,
// and the close button, Alt+F4 and Escape ask "Really quit?"; No keeps the program running,
// Yes ends it.
//
// Usage: really_quit [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdlib>

#include "velvik/velvik.h"

namespace {

WNDPROC FrameworkProc = nullptr;  // the window's procedure before ours

LRESULT AskFirst(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  // WM_CLOSE comes from the close button and Alt+F4; Escape would otherwise end the program.
  if (Message == WM_CLOSE || (Message == WM_KEYDOWN && WParam == VK_ESCAPE)) {
    if (MessageBoxA(Window, "Really quit?", "Quit", MB_YESNO | MB_ICONQUESTION) == IDYES)
      DestroyWindow(Window);  // the framework's WM_DESTROY ends the frame loop
    return 0;
  }
  return CallWindowProcA(FrameworkProc, Window, Message, WParam, LParam);
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Really quit", 800, 600, 32, false);
  FrameworkProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(velvik::HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AskFirst)));
  velvik::OpenGL_Init(100, 0, 0, 0, 0);
  long Frame = 0;
  do {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();
    SwapBuffers(velvik::DCWindow);
  } while (velvik::Active && (Frames == 0 || ++Frame < Frames));
  velvik::DeleteOGLWindow();
}
