// Point-in-triangles test for glyph geometry in the tests.
#pragma once

#include <cstddef>
#include <vector>

namespace text_test {

// True when (x, y) lies in one of the triangles of `t` (x, y pairs, three per triangle),
// each wound with its inside on the left of every edge.
inline bool Covered(const std::vector<float>& t, double x, double y) {
  for (std::size_t i = 0; i < t.size(); i += 6) {
    auto side = [&](int a, int b) {
      return (double(t[i + b]) - t[i + a]) * (y - t[i + a + 1]) -
             (double(t[i + b + 1]) - t[i + a + 1]) * (x - t[i + a]);
    };
    if (side(0, 2) >= 0 && side(2, 4) >= 0 && side(4, 0) >= 0) return true;
  }
  return false;
}

}  // namespace text_test
