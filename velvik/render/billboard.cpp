/*
 * Builds billboard frames by editing the modelview matrix between two pushes, which
 * LockViewModelEnd pops again.
 */
#include "velvik/render/billboard.h"

#include <GL/gl.h>

namespace velvik {

void LockViewModelBegin(float X, float Y, float Z) {
  GLfloat Matrix[16];
  glPushMatrix();
  glTranslatef(X, Y, Z);
  glPushMatrix();
  glGetFloatv(GL_MODELVIEW_MATRIX, Matrix);
  // Column-major: this clears the rotation and scale in the upper-left block and keeps the
  // translation in entries 12..14.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) Matrix[4 * c + r] = c == r ? 1.0f : 0.0f;
  glLoadMatrixf(Matrix);
  if (LockViewModelScale) glScalef(0.1f, 0.1f, 0.1f);
}

void LockViewModelEnd() {
  glPopMatrix();
  glPopMatrix();
}

void LockViewModelScaleOff() { LockViewModelScale = false; }

}  // namespace velvik
