/*
 * Advances the shared RandomState one step per RandomBits call and turns that output into bounded
 * integers; Random sends each request to RandomHook when one is set, otherwise to RandomDraw.
 */
#include "velvik/random.h"

namespace velvik {

std::uint32_t RandomBits() {
  const std::uint64_t old = RandomState.State;
  RandomState.State = old * 6364136223846793005ULL + RandomState.Inc;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<std::uint32_t>(old >> 59);
  // Masking with 31 keeps the left shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::int32_t RandomDraw(std::int32_t n) {
  if (n <= 0) return 0;
  const auto range = static_cast<std::uint32_t>(n);
  std::uint64_t m = std::uint64_t{RandomBits()} * range;
  auto low = static_cast<std::uint32_t>(m);
  if (low < range) {
    // 2^32 mod range: the count of low words that would bias the result.
    const std::uint32_t threshold = (0u - range) % range;
    // Example: n = 3 gives threshold 1, so only a low word of 0 is drawn again.
    while (low < threshold) {
      m = std::uint64_t{RandomBits()} * range;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::int32_t>(m >> 32);
}

std::int32_t Random(std::int32_t n) {
  if (n <= 0) return 0;
  if (RandomHook) return RandomHook(n);
  return RandomDraw(n);
}

}  // namespace velvik
