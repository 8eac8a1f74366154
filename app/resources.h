// The scene's long-lived data: the particle palette and the three particle pools.
#pragma once

#include "velvik/velvik.h"

namespace velvik {

// The waterfalls' palette: each channel the 32-bit float nearest to n / 255.
inline constexpr Array<TGLRGB2, 0, 11> ColTab = {{
    {202 / 255.0f, 251 / 255.0f, 251 / 255.0f},  // 0
    {105 / 255.0f, 110 / 255.0f, 228 / 255.0f},  // 1
    {69 / 255.0f, 198 / 255.0f, 221 / 255.0f},   // 2
    {255 / 255.0f, 255 / 255.0f, 255 / 255.0f},  // 3
    {46 / 255.0f, 192 / 255.0f, 218 / 255.0f},   // 4
    {118 / 255.0f, 214 / 255.0f, 231 / 255.0f},  // 5
    {123 / 255.0f, 242 / 255.0f, 194 / 255.0f},  // 6
    {87 / 255.0f, 238 / 255.0f, 177 / 255.0f},   // 7
    {112 / 255.0f, 214 / 255.0f, 124 / 255.0f},  // 8
    {180 / 255.0f, 233 / 255.0f, 186 / 255.0f},  // 9
    {160 / 255.0f, 204 / 255.0f, 252 / 255.0f},  // 10
    {99 / 255.0f, 170 / 255.0f, 250 / 255.0f},   // 11
}};

// The three waterfalls' pools, for the spouts at X -15, 0 and 15; zeroed until armed.
inline TGenericParticle P = {};
inline TGenericParticle P1 = {};
inline TGenericParticle P2 = {};

// Loads the scene's five textures into their slots; a missing or bad file leaves its slot
// without an image and loading goes on.
void OpenGL_Texture();
// Builds everything the frames need: the textures, the overlay's font and the three armed pools.
void OpenGL_CreateList();

}  // namespace velvik
