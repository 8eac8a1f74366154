// The shape of a program on Velvik: settings first, then the window and what lives as long
// as it, then the frame loop (one window message, a 2D overlay, the 3D scene, the swap),
// and the window deleted at the end.
//
// Usage: frame_loop [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "velvik/velvik.h"

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;

  // Settings are variables that the call reading them uses: set them before that call.
  velvik::ShowStatusBar = true;                       // read by CreateOGLWindow
  velvik::AmbientLight = {{0.3f, 0.3f, 0.3f, 1.0f}};  // read by SetGLLight
  velvik::GL_Min_Filter = GL_LINEAR_MIPMAP_LINEAR;    // read by every texture load

  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  // 800 x 600 is the outer size, frame and title bar included. It returns only when the
  // window and its OpenGL context exist; otherwise it shows why and ends the program.
  velvik::CreateOGLWindow("Il mio programma", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0.1, 0.1, 0.2);  // far plane 100; clear colour alpha first
  velvik::SetGLRefractive();                    // back faces are not drawn
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 1, 0);    // lighting and light 0 on
  velvik::InitText(0, 0, 0, 0);                 // the glyphs, once
  SendMessageA(velvik::HStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("Pronto"));

  float Angle = 0;
  char Line[32];
  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();  // at most one waiting message; Escape or closing clears Active

    // 2D: x runs from -2 to 2 across the window; PutGLText counts in 1/200 of that.
    velvik::OpenGL_I2D(1, 0.1, 0.1, 0.2);
    velvik::LightingOff();
    velvik::TextureOff();
    glColor3f(1, 1, 1);
    std::snprintf(Line, sizeof Line, "fotogramma %ld", Frame);
    velvik::PutGLText(-380, 240, 0, Line);

    // Back to 3D: OpenGL_Init again (projection, modelview reset, colour (1, 1, 1, 0.5)).
    velvik::OpenGL_Init(100, 1, 0.1, 0.1, 0.2);
    velvik::LightingOn();
    glTranslatef(0, 0, -6);
    glRotatef(Angle, 1, 1, 0);
    velvik::Cubo2(0, 0, 0, -1, -1, -1, 1, 1, 1, 1);
    Angle += 0.5f;  // everything moves by frames, not by time

    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
