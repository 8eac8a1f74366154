// The overlay line "num: <type>", drawn before the scene each frame.
#include "app/overlay.h"

#include <GL/gl.h>

#include <cstdio>

#include "app/demo.h"

namespace velvik {

void OpenGL_Draw2D() {
  OpenGL_I2D(0, 0, 0, 0);
  TextureOff();
  glColor3f(0.8f, 0.8f, 0.8f);
  glDisable(GL_LIGHTING);
  // "num: " and at most 11 characters of a 32-bit integer: a stack buffer, no allocation.
  char Text[24];
  std::snprintf(Text, sizeof Text, "num: %d", static_cast<int>(SelTypeParticle));
  // 20 text units in from the left edge and 60 down from the top, as on an 800 x 600 window
  // (x = -380, y = 240), whatever the window's shape: the frame's top edge is at
  // 2 * Height / Width overlay units, 400 * Height / Width text units (exactly 300 at 4:3).
  const double top = 400.0 * Height / Width;
  PutGLText(-380, static_cast<float>(top - 60), 0.5f, Text);
  glEnable(GL_LIGHTING);
  TextureOn();
  OpenGL_Init(100, 0, 0, 0, 0);
}

}  // namespace velvik
