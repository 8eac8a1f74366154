// A program of one's own on Velvik, as the README writes one, built with the C++ standard
// its build asks for (C++23) and with a few frames instead of a loop that waits for Escape.
// A flag that forced C++20 after the program's own would fail the assertion.
#include <velvik/velvik.h>

static_assert(__cplusplus > 202002L, "compiled as C++20 or older though the build asked for C++23");

using namespace velvik;

int main() {
  OGLWindowSetting(ARROW, "", GENERIC, "");
  if (!CreateOGLWindow("Velvik: C++23", 320, 240, 32, false)) return 1;
  OpenGL_Init(100, 0, 0, 0, 0);
  for (int frame = 0; frame < 3 && Active; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetGLMsg();
    SwapBuffers(DCWindow);
  }
  const bool was_active = Active;
  DeleteOGLWindow();
  return was_active ? 0 : 2;
}
