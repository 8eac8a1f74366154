/*
 * Steps one particle per call: moves it by its velocity, adds gravity and fade, and rebirths it
 * with fresh life, fade, random velocity and palette colour once it dies or falls too low.
 */
#include "app/cascata.h"

#include "app/resources.h"

namespace velvik {

void Cascata(TGenericParticle& P, TGLVector& Pos, std::int32_t I) {
  if (I < 0 || I > MAXNUMPARTICLES) return;
  const float Density = defaultdensity;
  const TGLVector Speed = defaultspeed;
  const std::int32_t Color = Random(11);

  GLParticle2& q = P[I];
  // With density 0.25 the step is 250, so a Z velocity of 75 advances Z by 0.3 per call.
  const float step = 1000.0f * Density;
  q.Pos.X = q.Pos.X + q.Vel.X / step;
  q.Pos.Y = q.Pos.Y + q.Vel.Y / step;
  q.Pos.Z = q.Pos.Z + q.Vel.Z / step;
  q.Vel.X = q.Vel.X + q.Gravity.X;
  q.Vel.Y = q.Vel.Y + q.Gravity.Y;
  q.Vel.Z = q.Vel.Z + q.Gravity.Z;
  q.Life = q.Life - q.Fade;

  // The drawn position Pos, not the stored q.Pos, decides the fall test.
  if (!(q.Life < 0.0f || Pos.Y < -4.0f)) return;

  q.Life = 1.0f;
  // Random(100) equal to 50 gives a fade of 0.053 per call.
  q.Fade = static_cast<float>(Random(100) / 1000.0 + 0.003);
  q.Pos = {0.0f, 0.0f, 0.0f};
  q.Vel.X = static_cast<float>(Random(40) - 20) + Speed.X;
  q.Vel.Y = static_cast<float>(Random(60) - 30) + Speed.Y;
  q.Vel.Z = static_cast<float>(Random(30) - 15) + Speed.Z;
  q.Col = ColTab[Color];
}

}  // namespace velvik
