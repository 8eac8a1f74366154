/*
 * Implements the recorder's three modes on the shared GLBaseVertex3F and the two flags
 * GLVert3FRemove and GLVert3FEnableEdit. GLBegin resets the slot limit for each primitive,
 * GLVertex3f either passes the vertex through or hands it to EditVertex, and GLEnd closes the
 * primitive. FindNormal leaves a triangle normal in FNormal for callers to hand to glNormal3f.
 */
#include "velvik/render/recorder.h"

#include <GL/gl.h>

#include <cmath>

namespace velvik {
namespace {

// Records one vertex and draws it displaced by its slot's offset.
void EditVertex(float X, float Y, float Z) {
  TGLVertex3F& r = GLBaseVertex3F;
  // Example: with a limit of 3 the count goes 1, 2, 3 and then stays 3, so a fourth vertex
  // overwrites slot 3. GLBegin does not reset the count, so numbering carries on across
  // primitives.
  const std::int32_t limit = r.GLVert3FMax < GLVERT3F_SLOTS ? r.GLVert3FMax : GLVERT3F_SLOTS;
  if (r.GLVert3FCount < limit) ++r.GLVert3FCount;
  const std::int32_t n = r.GLVert3FCount;
  if (n < 1 || n > GLVERT3F_SLOTS) {
    if (!GLVert3FRemove) glVertex3f(X, Y, Z);
    return;
  }
  r.GLVert3FOffset[n] = {X, Y, Z};
  const TGLVector& d = r.GLVert3FTmp[n];
  TGLVector& v = r.GLVert3F[n];
  v = {X + d.X, Y + d.Y, Z + d.Z};
  if (!GLVert3FRemove) glVertex3f(v.X, v.Y, v.Z);
}

// Scales (X, Y, Z) to unit length, the length taken at 32-bit precision; a zero vector stays zero.
void ReduceToUnit(double& X, double& Y, double& Z) {
  // The length is rounded to float precision, then used as a double divisor.
  double length = static_cast<float>(std::sqrt(X * X + Y * Y + Z * Z));
  if (length == 0.0) length = 1.0;
  X /= length;
  Y /= length;
  Z /= length;
}

}  // namespace

void GLBegin(std::uint32_t Mode) {
  if (!GLVert3FRemove) glBegin(Mode);
  GLBaseVertex3F.GLVert3FMax = GLBaseVertex3F.GLVert3FSetNum;
}

void GLVertex3f(float X, float Y, float Z) {
  if (GLVert3FEnableEdit) {
    EditVertex(X, Y, Z);
    return;
  }
  if (!GLVert3FRemove) glVertex3f(X, Y, Z);
}

void GLEnd() {
  if (!GLVert3FRemove) glEnd();
}

TGLVector GLVector(double X, double Y, double Z) {
  return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
}

void FindNormal(double V1X, double V1Y, double V1Z, double V2X, double V2Y, double V2Z,
                double V3X, double V3Y, double V3Z) {
  // Example: V1 = (0,0,0), V2 = (1,0,0), V3 = (1,1,0) give a = (-1,0,0) and b = (0,-1,0), so the
  // normal is (0,0,1).
  const double ax = V1X - V2X, ay = V1Y - V2Y, az = V1Z - V2Z;
  const double bx = V2X - V3X, by = V2Y - V3Y, bz = V2Z - V3Z;
  double x = ay * bz - az * by;
  double y = az * bx - ax * bz;
  double z = ax * by - ay * bx;
  ReduceToUnit(x, y, z);
  FNormal[1] = x;
  FNormal[2] = y;
  FNormal[3] = z;
}

}  // namespace velvik
