/*
 * Builds simple geometry in immediate mode. Every vertex goes through the recorder's GLVertex3f,
 * face normals come from FindNormal's FNormal, and texture coordinates go straight to OpenGL.
 * LineFree is the shared two-vertex step that the box, the ring and the helpers use.
 * PutGLPointLight also writes the shared LightPosition that SetGLLight sets. FindCharacter maps
 * one cell of a grid texture onto a quad.
 */
#include "velvik/render/primitives.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

#include "velvik/render/projection.h"
#include "velvik/render/recorder.h"

namespace velvik {
namespace {

constexpr double kPi = std::numbers::pi;

// Rounds to float; the values below pass through it even when they are kept as double, so each
// step stays at 32-bit precision.
inline float F(double v) { return static_cast<float>(v); }

// Face normal of three corners, narrowed for OpenGL.
void Normal(float AX, float AY, float AZ, float BX, float BY, float BZ, float CX, float CY,
            float CZ) {
  FindNormal(AX, AY, AZ, BX, BY, BZ, CX, CY, CZ);
  // FNormal is indexed 1..3.
  glNormal3f(F(FNormal[1]), F(FNormal[2]), F(FNormal[3]));
}

struct Point {
  float x, y;
};

// Angle in radians; both coordinates are rounded to float.
inline Point At(double R, double Angle) { return {F(R * std::cos(Angle)), F(R * std::sin(Angle))}; }

// Two vertices at height Z, each with its own (x, y) as texture coordinate.
void Pair(Point A, Point B, float Z) { LineFree(A.x, A.y, B.x, B.y, A.x, A.y, Z, B.x, B.y, Z, true); }

}  // namespace

void LineFree(float TX1, float TY1, float TX2, float TY2, float X1, float Y1, float Z1, float X2,
              float Y2, float Z2, bool Texture) {
  // Each texture coordinate is set before its vertex, because OpenGL attaches the current
  // coordinate to the next vertex issued.
  if (Texture) glTexCoord2f(TX1, TY1);
  GLVertex3f(X1, Y1, Z1);
  if (Texture) glTexCoord2f(TX2, TY2);
  GLVertex3f(X2, Y2, Z2);
}

void Cubo2(float X, float Y, float Z, float X1, float Y1, float Z1, float X2, float Y2, float Z2,
           float TSize) {
  glPushMatrix();
  glTranslatef(X, Y, Z);
  GLBegin(GL_QUADS);
  // Texture span of each face edge: for example X1 = 0, X2 = 2 and TSize 0.5 give dX = 1, one copy
  // of the texture across that edge.
  const float dX = F((static_cast<double>(X2) - X1) * TSize);
  const float dY = F((static_cast<double>(Y2) - Y1) * TSize);
  const float dZ = F((static_cast<double>(Z2) - Z1) * TSize);

  // plane z = Z2
  Normal(X1, Y1, Z2, X2, Y1, Z2, X2, Y2, Z2);
  // Each face is one quad from two LineFree calls: the first walks one edge and the second returns
  // along the opposite edge, so the four vertices go round the face.
  LineFree(0, 0, dX, 0, X1, Y1, Z2, X2, Y1, Z2, true);
  LineFree(dX, dY, 0, dY, X2, Y2, Z2, X1, Y2, Z2, true);
  // plane z = Z1
  Normal(X1, Y1, Z1, X1, Y2, Z1, X2, Y2, Z1);
  LineFree(dX, 0, dX, dY, X1, Y1, Z1, X1, Y2, Z1, true);
  LineFree(0, dY, 0, 0, X2, Y2, Z1, X2, Y1, Z1, true);
  // plane y = Y2
  Normal(X1, Y2, Z1, X1, Y2, Z2, X2, Y2, Z2);
  LineFree(0, dZ, 0, 0, X1, Y2, Z1, X1, Y2, Z2, true);
  LineFree(dX, 0, dX, dZ, X2, Y2, Z2, X2, Y2, Z1, true);
  // plane y = Y1
  Normal(X1, Y1, Z1, X2, Y1, Z1, X2, Y1, Z2);
  LineFree(dX, dZ, 0, dZ, X1, Y1, Z1, X2, Y1, Z1, true);
  LineFree(0, 0, dX, 0, X2, Y1, Z2, X1, Y1, Z2, true);
  // plane x = X2
  Normal(X2, Y1, Z1, X2, Y2, Z1, X2, Y2, Z2);
  LineFree(dZ, 0, dZ, dY, X2, Y1, Z1, X2, Y2, Z1, true);
  LineFree(0, dY, 0, 0, X2, Y2, Z2, X2, Y1, Z2, true);
  // plane x = X1
  Normal(X1, Y1, Z1, X1, Y1, Z2, X1, Y2, Z2);
  LineFree(0, 0, dZ, 0, X1, Y1, Z1, X1, Y1, Z2, true);
  LineFree(dZ, dY, 0, dY, X1, Y2, Z2, X1, Y2, Z1, true);

  GLEnd();
  glPopMatrix();
}

void SupportoAsse(float X, float Y, float Z, std::int32_t NumPoints, float RIn, float ROut, float H) {
  // With no period at all the angles would divide by zero: the strips stay empty then,
  // as they do for a negative count.
  const std::int64_t N = NumPoints > 0 ? NumPoints : 0;
  const double n = N > 0 ? static_cast<double>(N) : 1.0;
  // R1 and DA are rounded to float before use, as are the angles from theta.
  const double R1 = F(static_cast<double>(ROut) - 0.15);
  // A quarter of one period: NumPoints 4 gives a period of pi / 2 and DA = pi / 8.
  const double DA = F(2 * kPi / n / 4);
  const double rin = RIn;
  const double h2 = static_cast<double>(H) / 2;
  const float front = F(h2), back = F(-h2);
  auto theta = [n](std::int64_t i) -> double { return F(2.0 * static_cast<double>(i) * kPi / n); };

  glPushMatrix();
  glTranslatef(X, Y, Z);

  glNormal3f(0, 0, 1);
  GLBegin(GL_QUAD_STRIP);
  // i runs to N inclusive, so the last period starts at 2 pi and closes the strip onto the first.
  for (std::int64_t i = 0; N > 0 && i <= N; ++i) {
    const double t = theta(i);
    // Two vertex pairs per period, with the inner vertex DA / 2 ahead of the outer one. One quad
    // spans outer angles t to t + 3 DA, and the next joins t + 3 DA to the following period's t +
    // 4 DA.
    Pair(At(rin, t + DA / 2), At(R1, t), front);
    Pair(At(rin, t + 5 * DA / 2), At(R1, t + 3 * DA), front);
  }
  GLEnd();

  glNormal3f(0, 0, -1);
  GLBegin(GL_QUAD_STRIP);
  for (std::int64_t i = 0; N > 0 && i <= N; ++i) {
    const double t = theta(i);
    // Swapping the order within each pair reverses the winding, so the back face fronts -z.
    Pair(At(R1, t), At(rin, t + DA / 2), back);
    Pair(At(R1, t + 3 * DA), At(rin, t + 5 * DA / 2), back);
  }
  GLEnd();

  // Outer band: radial normals of length R1 (GL_NORMALIZE is on); the front edge runs
  // DA / 2 ahead of the back edge.
  glShadeModel(GL_SMOOTH);
  GLBegin(GL_QUAD_STRIP);
  for (std::int64_t i = 0; N > 0 && i <= N; ++i) {
    const double t = theta(i);
    const Point normal = At(R1, t);
    glNormal3f(normal.x, normal.y, 0);
    const Point a = At(R1, t + DA / 2), b = At(R1, t);
    // s is (h2 + angle) times the radius, the arc length shifted by h2, and t is the face's z, so
    // the texture wraps around the band.
    LineFree(F((h2 + t + DA / 2) * R1), front, F((h2 + t) * R1), back, a.x, a.y, front, b.x, b.y,
             back, true);
  }
  GLEnd();

  // Inner band: normals towards the axis, edges at the inner-edge angles of the faces.
  GLBegin(GL_QUAD_STRIP);
  // Steps of pi / n are half a period, or 2 DA. With the DA / 2 offset they land on the inner
  // vertices of the faces; k = 1 gives 5 DA / 2.
  for (std::int64_t k = 0; N > 0 && k <= 2 * N; ++k) {
    const double phi = F(static_cast<double>(k) * kPi / n + DA / 2);
    glNormal3f(F(-std::cos(phi)), F(-std::sin(phi)), 0);
    const float s = F((h2 + phi) * rin);
    const Point p = At(rin, phi);
    // Both vertices share s, and the back vertex comes first.
    LineFree(s, back, s, front, p.x, p.y, back, p.x, p.y, front, true);
  }
  GLEnd();

  glPopMatrix();
}

void PutGLPointLight(std::uint32_t NLight, float Size, float LX, float LY, float LZ, float LVal) {
  LightPosition = {{LX, LY, LZ, LVal}};
  // OpenGL transforms the position by the current modelview matrix at this call, so the caller's
  // matrix decides where the light ends up.
  glLightfv(NLight, GL_POSITION, LightPosition.data);
  if (Size != 0.0f) {
    glPointSize(Size);
    // The marker goes through the recorder, so editing and removal apply to it as to other
    // vertices.
    GLBegin(GL_POINTS);
    glNormal3f(0, 0, 1);
    GLVertex3f(LX, LY, LZ);
    GLEnd();
  }
}

void FindCharacter(float X, float Y, float PX, float PY, float SX, float SY, std::int32_t Rows,
                   std::int32_t Columns) {
  if (Rows == 0 || Columns == 0) return;
  // Rows counts cells across and Columns cells down: Rows 4, Columns 2, PX 1 and PY 0 give s from
  // 0.25 to 0.5 and t from 0.5 to 1, so PY 0 takes the top of t.
  const double u = F(static_cast<double>(PX) / Rows);
  const double v = F(static_cast<double>(PY) / Columns);
  const float s0 = F(u), s1 = F(u + 1.0 / Rows);
  const float t0 = F(1.0 - v - 1.0 / Columns), t1 = F(1.0 - v);
  glPushMatrix();
  glTranslatef(X, Y, 0);
  GLBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  GLVertex3f(-SX, -SY, 0);
  glTexCoord2f(s1, t0);
  GLVertex3f(SX, -SY, 0);
  glTexCoord2f(s1, t1);
  GLVertex3f(SX, SY, 0);
  glTexCoord2f(s0, t1);
  GLVertex3f(-SX, SY, 0);
  GLEnd();
  glPopMatrix();
}

}  // namespace velvik
