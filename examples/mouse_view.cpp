// A small scene to look at with the mouse: a chequered floor, four coloured pillars and a
// ring. Drag with the left button to turn the view and with the right button to move it
// nearer or farther; hold M and move the mouse to look around (releasing any key ends
// that). The keys 0 to 3 choose how the view's turns are applied (GL_M0 ... GL_MZ): drags
// are made for GL_M0, mouse look for GL_MZ. A line of text shows the mode, the two turns,
// the distance and the pointer. Escape or closing the window ends it.
//
// Usage: velvik-view [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "velvik/velvik.h"

namespace {

constexpr double ClearA = 1, ClearR = 0.55, ClearG = 0.7, ClearB = 0.85;  // alpha first: a sky

// The four ways SetGLMouseMove applies the view, chosen with the keys 0 to 3.
const std::int32_t Modes[] = {velvik::GL_M0, velvik::GL_MX, velvik::GL_MY, velvik::GL_MZ};
const char* const ModeNames[] = {"GL_M0", "GL_MX", "GL_MY", "GL_MZ"};

// The scene, drawn lit; with GL_COLOR_MATERIAL on, glColor gives each part its colour.
void DrawScene() {
  for (int Row = -4; Row < 4; ++Row)
    for (int Col = -4; Col < 4; ++Col) {
      const float Shade = (Row + Col) % 2 == 0 ? 0.85f : 0.35f;
      glColor3f(Shade, Shade, Shade);
      velvik::Cubo2(Col + 0.5f, -0.1f, Row + 0.5f, -0.5f, -0.1f, -0.5f, 0.5f, 0.1f, 0.5f, 1);
    }
  const float Pillars[4][5] = {  // x, z, red, green, blue
      {-2.5f, -2.5f, 0.9f, 0.2f, 0.2f},
      {2.5f, -2.5f, 0.2f, 0.8f, 0.2f},
      {-2.5f, 2.5f, 0.2f, 0.4f, 0.9f},
      {2.5f, 2.5f, 0.9f, 0.8f, 0.2f}};
  for (const auto& P : Pillars) {
    glColor3f(P[2], P[3], P[4]);
    velvik::Cubo2(P[0], 1.0f, P[1], -0.4f, -1.0f, -0.4f, 0.4f, 1.0f, 0.4f, 1);
  }
  // A ring standing in the middle, its hole along z.
  glColor3f(0.8f, 0.5f, 0.9f);
  velvik::SupportoAsse(0, 1.6f, 0, 24, 0.8f, 1.5f, 0.4f);
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;

  velvik::OGLWindowSetting(velvik::CROSS, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Velvik: vista col mouse", 640, 480, 32, false);
  velvik::OpenGL_Init(100, ClearA, ClearR, ClearG, ClearB);
  velvik::SetGLRefractive();
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 1, 0);
  glEnable(GL_COLOR_MATERIAL);  // lit things take their colour from glColor
  velvik::InitText(0, 0, 0, 0);

  std::int32_t Mode = 0;
  char Line[96];
  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();

    // Keys are asked for by their virtual-key codes: '0' .. '3' are the digit keys above the
    // letters ('a' would be the numeric keypad's 1).
    for (std::int32_t K = 0; K < 4; ++K)
      if (velvik::SetGLKey(static_cast<char>('0' + K))) Mode = K;
    // Mouse look while M is held: the framework ends it whenever any key is released.
    velvik::MouseFree = velvik::SetGLKey('M');

    // The overlay line, unlit. SetOMX and SetOMY are the pointer's last position in the
    // window; XRot, YRot and Depth are what the mouse has made of the view.
    velvik::OpenGL_I2D(ClearA, ClearR, ClearG, ClearB);
    velvik::LightingOff();
    glColor3f(0.1f, 0.1f, 0.2f);
    std::snprintf(Line, sizeof Line, "%s  giro %.1f %.1f  distanza %.1f  mouse %d %d", ModeNames[Mode],
                  velvik::XRot, velvik::YRot, velvik::Depth, velvik::SetOMX, velvik::SetOMY);
    velvik::PutGLText(-380, 230, 0.2f, Line);

    // The 3D scene: a fixed camera, then the mouse-driven view on top of it. SetGLMouseMove
    // also sets the mouse's sensitivity (1: a 100-pixel drag turns the view by 50 degrees).
    velvik::OpenGL_Init(100, ClearA, ClearR, ClearG, ClearB);
    glTranslatef(0, -1, -12);
    glRotatef(20, 1, 0, 0);
    velvik::SetGLMouseMove(Modes[Mode], 1);
    velvik::PutGLPointLight(GL_LIGHT0, 0, 4, 8, 6, 1);  // after the view: fixed in the scene
    velvik::LightingOn();
    DrawScene();

    SwapBuffers(velvik::DCWindow);
  }

  velvik::DeleteOGLWindow();
  return 0;
}
