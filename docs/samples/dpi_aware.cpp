// A program that declares itself DPI-aware: its window has the desktop's real pixels, and it
// sizes itself by the DPI. Its client area is 800 x 600 at 96 dots per inch and as much
// bigger at more (1600 x 1200 at 192). When the desktop's DPI changes (the user's setting on
// X11, another output's scale on Wayland), WM_DPICHANGED brings the new DPI and the outer
// rectangle Windows suggests for the window, which it takes.
//
// Usage: dpi_aware [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdlib>

#include "velvik/velvik.h"

namespace {

WNDPROC FrameworkProc = nullptr;  // the window's procedure before ours

LRESULT FollowDpi(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_DPICHANGED) {
    const RECT* Suggested = reinterpret_cast<const RECT*>(LParam);
    SetWindowPos(Window, nullptr, Suggested->left, Suggested->top, Suggested->right - Suggested->left,
                 Suggested->bottom - Suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  // The picture follows the client area: the framework's Width and Height stay as asked.
  if (Message == WM_SIZE) glViewport(0, 0, LOWORD(LParam), HIWORD(LParam));
  return CallWindowProcA(FrameworkProc, Window, Message, WParam, LParam);
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  // Before the first window, as on Windows (or link Velvik::dpi_aware_per_monitor instead).
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int Dpi = static_cast<int>(GetDpiForSystem());
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("DPI aware", 800 * Dpi / 96, 600 * Dpi / 96, 32, false);
  FrameworkProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(velvik::HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FollowDpi)));
  velvik::OpenGL_Init(100, 1, 0.2, 0.3, 0.4);
  long Frame = 0;
  do {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();
    SwapBuffers(velvik::DCWindow);
  } while (velvik::Active && (Frames == 0 || ++Frame < Frames));
  velvik::DeleteOGLWindow();
}
