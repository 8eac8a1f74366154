// The one pseudo-random generator of the process.
//
// Every random draw of the framework and of its applications goes through Random, in the
// order the callers make them. The generator is never seeded: it starts from the fixed
// state RandomStartState, so every run draws the same sequence.
//
// Algorithm: PCG32 (permuted congruential generator, XSH-RR output), a 64-bit linear
// congruential state advanced as  state := state * 6364136223846793005 + Inc  (mod 2^64),
// whose 32-bit output is the state's high bits xor-shifted and rotated. Random(n) maps the
// 32-bit outputs to [0, n) with Lemire's multiply-and-reject method, which is exactly
// uniform (no modulo bias): it multiplies a 32-bit output by n, keeps the high 32 bits of
// the 64-bit product, and draws again in the rare case the low 32 bits fall in the
// (2^32 mod n) values that would over-represent some results.
#pragma once

#include <cstdint>

namespace velvik {

struct TRandomState {
  std::uint64_t State;  // the congruential state
  std::uint64_t Inc;    // the increment; always odd
};

// The state every run starts from.
inline constexpr TRandomState RandomStartState = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};

// The generator's current state. Saving and restoring it replays a sequence of draws.
inline TRandomState RandomState = RandomStartState;

// The next 32-bit output of the generator.
std::uint32_t RandomBits();

// The generator's own uniform integer in [0, n): what Random returns when no hook is set.
// n of 0 or less gives 0 without advancing the generator.
std::int32_t RandomDraw(std::int32_t n);

// A uniform integer in [0, n) from the process's generator (RandomDraw), or from RandomHook
// when one is set. n of 0 or less gives 0.
std::int32_t Random(std::int32_t n);

// Test seam: while non-null, Random(n) returns RandomHook(n) instead of drawing, so a test
// can see every draw a caller makes (its n, in order) and choose the results. A hook may
// call RandomDraw to pass the real draw through. Null in normal runs.
using TRandomHook = std::int32_t (*)(std::int32_t n);
inline TRandomHook RandomHook = nullptr;

}  // namespace velvik
