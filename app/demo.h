// The demo application's own state and its entry.
#pragma once

#include <cstdint>

#include "velvik/velvik.h"

namespace velvik {

inline std::int32_t SelTypeParticle = 6;          // particle type drawn by all three pools, 0..14
inline Array<std::int32_t, 1, 2> Timer = {0, 0};  // held-frame counters: [1] key D, [2] key A
inline constexpr std::int32_t NumParticle = 1000; // particles used in each pool

// Asks for full screen, opens the window, builds the scene and runs the frame loop until
// the window is closed or Escape is pressed; then deletes the window.
void RunDemo();
// Start-up after the question: window and context (in the mode FullScreen says),
// projection, culling, light, and the scene's resources.
void StartDemo();

}  // namespace velvik
