// The framework's side: this file includes velvik/velvik.h and no X11 header; it reaches
// the X11 side only through display_power.h. The two files are compiled apart and linked
// together.
//
// Usage: separate_units [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "display_power.h"
#include "velvik/velvik.h"

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::ShowStatusBar = true;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Due unit\xE0", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0, 0);

  // Windows-1252 text, as everything handed to the framework and to the window system.
  const std::string Power = DisplayPowerSaving();
  SendMessageA(velvik::HStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(Power.c_str()));

  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();
    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
