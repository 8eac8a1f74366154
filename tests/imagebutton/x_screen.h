// Pixels of the X screen, read from the server (what the user sees).
#pragma once

#include <cstdint>
#include <vector>

namespace ib_test {

// RGB (0xRRGGBB) of the screen rectangle, top row first; empty when the display cannot be read.
std::vector<std::uint32_t> GrabScreen(int x, int y, int width, int height);

}  // namespace ib_test
