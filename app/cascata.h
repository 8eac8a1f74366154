// The waterfall behaviour: moves, ages and rebirths the particles of the three spouts.
#pragma once

#include <cstdint>

#include "velvik/velvik.h"

namespace velvik {

// Scales the velocity step: a particle advances by Vel / (1000 * defaultdensity) per call.
inline constexpr float defaultdensity = 0.25f;
// Base velocity of a reborn particle, before its random spread.
inline constexpr TGLVector defaultspeed = {0.0f, 0.0f, 75.0f};

// The particle behaviour handed to GenGenericParticle: steps particle I of P by its velocity,
// applies gravity and fade, and rebirths it at the emitter once its life is below 0 or it
// was drawn below Y -4. Draws Random(11) on every call, and four more on a rebirth.
// Pos is the world position the particle was drawn at; it is only read.
void Cascata(TGenericParticle& P, TGLVector& Pos, std::int32_t I);

}  // namespace velvik
