// Our own reader of Windows cursor (.cur) and icon (.ico) files, giving the picture that
// LoadCursorFromFileA makes a cursor of.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace platform {

struct CursorImage {
  SDL_Surface* surface = nullptr;  // ARGB, owned by the caller; null when nothing could be read
  int hotX = 0, hotY = 0;          // within the surface
};

// Decodes the file held in `data` (`size` bytes): its largest image that can be read.
CursorImage ReadCursorFile(const unsigned char* data, std::size_t size);

// Reads a whole cursor or icon file; false when it cannot be read or is larger than any
// cursor file (4 MiB).
bool ReadCursorFileBytes(const char* name, std::vector<unsigned char>* out);

}  // namespace platform
