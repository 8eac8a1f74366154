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
  PutGLText(-380, 240, 0.5f, Text);
  glEnable(GL_LIGHTING);
  TextureOn();
  OpenGL_Init(100, 0, 0, 0, 0);
}

}  // namespace velvik
