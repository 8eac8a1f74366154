#include "velvik/particles/particles.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "velvik/platform/win32.h"
#include "velvik/random.h"
#include "velvik/render/billboard.h"
#include "velvik/render/primitives.h"
#include "velvik/render/projection.h"
#include "velvik/render/version.h"

namespace velvik {
namespace {

// True when the space-separated list `extensions` holds exactly the token `name`.
bool HasToken(const char* extensions, const char* name) {
  if (!extensions) return false;
  const std::size_t len = std::strlen(name);
  for (const char* p = extensions; *p;) {
    while (*p == ' ') ++p;
    const char* end = p;
    while (*end && *end != ' ') ++end;
    if (static_cast<std::size_t>(end - p) == len && std::memcmp(p, name, len) == 0) return true;
    p = end;
  }
  return false;
}

// An entry point of the current context as a function of type F, null when absent.
// wglGetProcAddress gives an untyped address (a data pointer in our layer, a function
// pointer in Win32's); it goes through the generic function-pointer type to F.
template <class F>
F ProcAddress(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// Number of pool records an operation may touch for a caller's MaxNum.
std::int32_t ClampCount(std::int32_t MaxNum) {
  return std::clamp(MaxNum, std::int32_t{0}, MAXNUMPARTICLES + 1);
}

// Source and destination blend factors per particle type; types 4 and up need OpenGL 1.2.
struct BlendPair {
  GLenum src, dst;
};
constexpr BlendPair kBlend[15] = {
    {GL_ONE, GL_ONE_MINUS_SRC_COLOR},                      // PARTICLE_LIGHT
    {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},                      // PARTICLE_NORMAL
    {GL_SRC_ALPHA, GL_ONE},                                // PARTICLE_MESH
    {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},                     // PARTICLE_DARK
    {GL_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE},            // PARTICLE_BLEND0
    {GL_CONSTANT_COLOR, GL_ONE},                           // PARTICLE_BLEND1
    {GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_COLOR},           // PARTICLE_BLEND2
    {GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA},           // PARTICLE_BLEND3
    {GL_CONSTANT_COLOR, GL_SRC_ALPHA_SATURATE},            // PARTICLE_BLEND4
    {GL_ONE_MINUS_CONSTANT_COLOR, GL_SRC_ALPHA_SATURATE},  // PARTICLE_BLEND5
    {GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE},                 // PARTICLE_BLEND6
    {GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE_MINUS_SRC_COLOR}, // PARTICLE_BLEND7
    {GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, // PARTICLE_BLEND8
    {GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE_MINUS_DST_ALPHA}, // PARTICLE_BLEND9
    {GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE},  // PARTICLE_BLEND10
};

}  // namespace

void SetGenericParticle(TGenericParticle& P, std::span<const TGLRGB2> Palette, std::int32_t MaxNum,
                        float Life, TGLVector Gravity) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  glBlendColorEXT = HasToken(extensions, "GL_EXT_blend_color")
                        ? ProcAddress<TGLBlendColorProc>("glBlendColorEXT")
                        : nullptr;
  glBlendEquationEXT =
      HasToken(extensions, "GL_EXT_blend_minmax")
          ? ProcAddress<TGLBlendEquationProc>("glBlendEquationEXT")
          : nullptr;
  glBlendColorCore =
      (extensions && (HasToken(extensions, "GL_ARB_imaging") || CheckOpenGLVersion(GL_VERSION_1_4)))
          ? ProcAddress<TGLBlendColorProc>("glBlendColor")
          : nullptr;

  const std::int32_t count = ClampCount(MaxNum);
  if (count == 0) return;
  // Colour bands: entry trunc(High / MaxNum * I), quotient first, in double.
  const std::int32_t high = static_cast<std::int32_t>(Palette.size()) - 1;
  const double band = high >= 0 ? static_cast<double>(high) / count : 0.0;
  for (std::int32_t I = 0; I < count; ++I) {
    GLParticle2& q = P[I];
    q.Active = LongTrue;
    q.Life = Life;
    q.Fade = static_cast<float>(Random(100) / 1000.0 + 0.003);
    q.Rot = static_cast<float>((180 - Random(360)) * I);
    if (high >= 0) {
      const auto k = std::clamp(static_cast<std::int32_t>(band * I), std::int32_t{0}, high);
      q.Col = Palette[static_cast<std::size_t>(k)];
    }
    q.Vel.X = static_cast<float>((Random(50) - 25) * 10);
    q.Vel.Y = static_cast<float>((Random(50) - 25) * 10);
    q.Vel.Z = static_cast<float>((Random(50) - 25) * 10);
    q.Gravity = Gravity;
  }
}

void GenGenericParticle(TGenericParticle& P, std::int32_t MaxNum, TGLVector Pos, float Size,
                        std::int32_t TypeParticle, std::int32_t Rows, std::int32_t Columns,
                        TGenericParticleProc Event) {
  const std::int32_t count = ClampCount(MaxNum);
  const bool basic = TypeParticle >= PARTICLE_LIGHT && TypeParticle <= PARTICLE_DARK;
  const bool needs12 = TypeParticle >= PARTICLE_BLEND0 && TypeParticle <= PARTICLE_BLEND10;
  // The version test is made once, at the first particle drawn, so a call that draws
  // nothing makes no GL call.
  bool checked = false;
  bool has12 = false;
  TGLBlendColorProc blendColor = nullptr;
  for (std::int32_t I = 0; I < count; ++I) {
    const GLParticle2& q = P[I];
    if (!q.Active) continue;
    if (!checked) {
      checked = true;
      blendColor = glBlendColorEXT ? glBlendColorEXT : glBlendColorCore;
      // The constant-colour factors mean nothing without a way to set the constant colour:
      // an OpenGL 1.2 or 1.3 without one is treated as older than 1.2.
      has12 = CheckOpenGLVersion(GL_VERSION_1_2) && blendColor;
    }
    TGLVector Pos2 = {Pos.X + q.Pos.X, Pos.Y + q.Pos.Y, Pos.Z + q.Pos.Z};

    glEnable(GL_BLEND);
    if (basic) glBlendFunc(kBlend[TypeParticle].src, kBlend[TypeParticle].dst);
    if (has12) {
      if (needs12) glBlendFunc(kBlend[TypeParticle].src, kBlend[TypeParticle].dst);
      blendColor(q.Col.R, q.Col.G, q.Col.B, q.Life);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_MODULATE));
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_ALPHA_TEST);
    glColor4f(q.Col.R, q.Col.G, q.Col.B, q.Life);
    LockViewModelScaleOff();
    LockViewModelBegin(Pos2.X, Pos2.Y, Pos2.Z);
    glRotatef(q.Rot, 0.0f, 0.0f, 1.0f);
    FindCharacter(0.0f, 0.0f, static_cast<float>(I), static_cast<float>(I), Size / 2, Size / 2,
                  Rows, Columns);
    LockViewModelEnd();
    SetGLSpriteOff();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_ALPHA_TEST);

    // The behaviour gets a copy: writing to it does not move the particle.
    if (Event) Event(P, Pos2, I);
  }
}

}  // namespace velvik
