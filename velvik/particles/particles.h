// Particle pools owned by the caller, their arming, and their per-frame drawing with a
// caller-supplied behaviour callback.
#pragma once

#include <cstdint>
#include <span>

#include "velvik/types.h"

namespace velvik {

// One particle. Field order and widths are part of the record's layout.
struct GLParticle2 {
  LongBool Active;    // drawn and updated only while non-zero
  float Life;         // remaining life; also the particle's alpha when drawn
  float Fade;         // life lost per update step (applied by the behaviour)
  TGLRGB2 Col;        // colour, channels 0..1
  TGLVector Pos;      // offset from the emitter position given at drawing time
  TGLVector Vel;      // velocity, in the behaviour's units
  TGLVector Gravity;  // velocity change per update step
  float Rot;          // rotation of the sprite in its own plane, degrees; fixed at arming
};
static_assert(sizeof(GLParticle2) == 64);

// The highest index of a pool.
inline constexpr std::int32_t MAXNUMPARTICLES = 5000;

// A pool: 5001 records, indices 0..MAXNUMPARTICLES. Zeroed storage is all inactive.
using TGenericParticle = Array<GLParticle2, 0, MAXNUMPARTICLES>;

// The behaviour: called by GenGenericParticle right after drawing each active particle, with
// the pool, a temporary copy of the world position the particle was drawn at, and its index.
using TGenericParticleProc = void (*)(TGenericParticle& P, TGLVector& Pos, std::int32_t I);

// Particle types: how GenGenericParticle blends each particle.
inline constexpr std::int32_t PARTICLE_LIGHT = 0;
inline constexpr std::int32_t PARTICLE_NORMAL = 1;
inline constexpr std::int32_t PARTICLE_MESH = 2;
inline constexpr std::int32_t PARTICLE_DARK = 3;
inline constexpr std::int32_t PARTICLE_BLEND0 = 4;
inline constexpr std::int32_t PARTICLE_BLEND1 = 5;
inline constexpr std::int32_t PARTICLE_BLEND2 = 6;
inline constexpr std::int32_t PARTICLE_BLEND3 = 7;
inline constexpr std::int32_t PARTICLE_BLEND4 = 8;
inline constexpr std::int32_t PARTICLE_BLEND5 = 9;
inline constexpr std::int32_t PARTICLE_BLEND6 = 10;
inline constexpr std::int32_t PARTICLE_BLEND7 = 11;
inline constexpr std::int32_t PARTICLE_BLEND8 = 12;
inline constexpr std::int32_t PARTICLE_BLEND9 = 13;
inline constexpr std::int32_t PARTICLE_BLEND10 = 14;

// Blend entry points of the current context, resolved by SetGenericParticle when the context
// offers "GL_EXT_blend_color" / "GL_EXT_blend_minmax"; null while unavailable.
using TGLBlendColorProc = void (*)(float red, float green, float blue, float alpha);
using TGLBlendEquationProc = void (*)(std::uint32_t mode);
inline TGLBlendColorProc glBlendColorEXT = nullptr;
inline TGLBlendEquationProc glBlendEquationEXT = nullptr;
// The core blend-colour entry point (OpenGL 1.4, or 1.2 with "GL_ARB_imaging"), resolved
// beside glBlendColorEXT; GenGenericParticle falls back to it when the extension is missing.
// With neither, types 4 to 14 are drawn as on an OpenGL older than 1.2.
inline TGLBlendColorProc glBlendColorCore = nullptr;

// Arms particles 0..MaxNum-1 of P: active, with Life, Gravity, a random fade rate, rotation
// and start velocity, and a colour from Palette in bands by index. Positions and every
// particle from MaxNum on are left as they were. MaxNum is clamped to the pool's 5001
// records; 0 or less arms nothing. An empty Palette leaves the colours as they were.
// Needs the current rendering context: it first resolves the blend entry points above.
void SetGenericParticle(TGenericParticle& P, std::span<const TGLRGB2> Palette, std::int32_t MaxNum,
                        float Life, TGLVector Gravity);

// Draws every active particle among 0..MaxNum-1 as a viewer-facing square of edge Size at
// Pos plus its offset, showing cell (I, I) of the bound Rows x Columns sprite sheet and
// blended by TypeParticle, then calls Event for it. MaxNum is clamped to the pool's 5001
// records; a call that draws nothing makes no GL call. A null Event is not called.
void GenGenericParticle(TGenericParticle& P, std::int32_t MaxNum, TGLVector Pos, float Size,
                        std::int32_t TypeParticle, std::int32_t Rows, std::int32_t Columns,
                        TGenericParticleProc Event);

}  // namespace velvik
