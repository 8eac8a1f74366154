// A fountain of sparks: 800 particles thrown up from a nozzle, falling back under gravity and
// fading as they go, over a lit basin. How a particle moves, ages and is born again is this
// program's own behaviour, Spray. Each particle shows one cell of the sprite sheet
// fountain.tga (4 cells across, 3 down), read from the program's folder. Escape or closing
// the window ends it.
//
// Usage: velvik-fountain [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "velvik/velvik.h"

namespace {

constexpr double ClearA = 1, ClearR = 0.02, ClearG = 0.03, ClearB = 0.07;  // alpha first

constexpr std::int32_t Count = 800;                     // particles 0 .. 799 of the pool are used
constexpr velvik::TGLVector Nozzle = {0.0f, -1.5f, 0.0f};  // where the sparks start, in the scene
constexpr float BasinY = -1.6f;                         // a spark that falls below this is done
constexpr float Gravity = -0.004f;                      // added to the upward speed every frame

// A pool has 5001 records of 64 bytes: keep it out of the stack.
velvik::TGenericParticle Sparks;

// The colours a spark is born with: gold, orange, ice blue, white.
const velvik::TGLRGB2 Palette[] = {
    {1.0f, 0.85f, 0.35f}, {1.0f, 0.55f, 0.15f}, {0.5f, 0.8f, 1.0f}, {0.95f, 0.95f, 1.0f}};

long FrameNumber = 0;  // frames drawn so far; Spray lets the particles join a few at a time

// The behaviour: GenGenericParticle calls it for every active particle right after drawing
// it. It moves, ages and renews particle I; Pos is where the particle was just drawn (a copy:
// changing it moves nothing), in the scene's coordinates. Speeds are per frame.
void Spray(velvik::TGenericParticle& P, velvik::TGLVector& Pos, std::int32_t I) {
  if (FrameNumber < I / 8) return;  // eight join per frame: a stream from the start, not one burst
  velvik::GLParticle2& S = P[I];
  S.Life -= S.Fade;  // the life is the particle's alpha: it fades as it ages
  if (S.Life <= 0 || Pos.Y < BasinY) {
    // Born again at the nozzle: straight up with a little spread, a new colour and pace.
    const float Around = static_cast<float>(velvik::Random(360)) * 3.14159265f / 180;
    const float Spread = static_cast<float>(velvik::Random(35)) / 1000;
    S.Pos = {0, 0, 0};
    S.Vel = {std::cos(Around) * Spread, 0.13f + static_cast<float>(velvik::Random(40)) / 1000,
             std::sin(Around) * Spread};
    S.Life = 1;
    S.Fade = 0.006f + static_cast<float>(velvik::Random(8)) / 1000;
    S.Col = Palette[velvik::Random(4)];
    return;
  }
  S.Pos.X += S.Vel.X;
  S.Pos.Y += S.Vel.Y;
  S.Pos.Z += S.Vel.Z;
  S.Vel.Y += S.Gravity.Y;
}

std::string BesideProgram(const char* Argv0, const char* Name) {
  return (std::filesystem::path(Argv0).parent_path() / Name).string();
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  const std::string Sheet = BesideProgram(argv[0], "fountain.tga");

  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Velvik: fontana di scintille", 640, 480, 32, false);
  velvik::OpenGL_Init(100, ClearA, ClearR, ClearG, ClearB);
  velvik::SetGLRefractive();
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 1, 0);
  glEnable(GL_COLOR_MATERIAL);  // lit things take their colour from glColor

  // A missing TGA is skipped without a word and leaves the slot empty (texture name 0); a
  // TGA that cannot be decoded shows a message box first.
  velvik::TextureLoadTGAID(Sheet.c_str(), 0);
  if (velvik::TextureTGA2[0].TexID == 0)
    std::fprintf(stderr, "no sprite sheet %s: plain squares\n", Sheet.c_str());

  // Arming makes particles 0 .. Count-1 active with the given life and gravity (and random
  // speeds, which Spray replaces). Life 0: nothing shows until Spray gives each one a life.
  velvik::SetGenericParticle(Sparks, Palette, Count, 0.0f, velvik::GLVector(0, Gravity, 0));

  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();

    glLoadIdentity();
    glTranslatef(0, -0.5f, -9);
    glRotatef(20, 1, 0, 0);
    velvik::PutGLPointLight(GL_LIGHT0, 0, -3, 4, 4, 1);

    // The basin and the nozzle: lit and untextured.
    velvik::LightingOn();
    velvik::TextureOff();
    glColor3f(0.25f, 0.3f, 0.4f);
    velvik::Cubo2(0, -1.8f, 0, -2.5f, -0.15f, -2.5f, 2.5f, 0.15f, 2.5f, 1);
    glColor3f(0.6f, 0.6f, 0.65f);
    velvik::Cubo2(0, -1.6f, 0, -0.15f, -0.1f, -0.15f, 0.15f, 0.1f, 0.15f, 1);

    // The sparks: unlit (each takes its own colour, its life as alpha), the sheet bound and
    // texturing on. Particle I shows cell (I mod 4, I mod 3): with 4 and 3 every cell is used.
    velvik::LightingOff();
    velvik::TextureOn();
    velvik::TextureTGASelectID(0);
    velvik::GenGenericParticle(Sparks, Count, Nozzle, 0.3f, velvik::PARTICLE_MESH, 4, 3, Spray);

    ++FrameNumber;
    SwapBuffers(velvik::DCWindow);
  }

  velvik::DeleteOGLWindow();
  return 0;
}
