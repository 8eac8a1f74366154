/*
 * Opens an 800 x 600 OpenGL window, clears and shows one frame at a time until the window is no
 * longer active, then closes it.
 */
#include <velvik/velvik.h>

int main() {
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("My program", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 0, 0, 0, 0);
  do {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();         // one window message per frame
    /* draw */
    SwapBuffers(velvik::DCWindow);
  } while (velvik::Active);
  velvik::DeleteOGLWindow();
}
