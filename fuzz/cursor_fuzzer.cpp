// Feeds arbitrary bytes to the cursor and icon reader that LoadCursorFromFileA uses.
#include <cstdint>
#include <cstdlib>

#include "platform/user32/cursor_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::CursorImage image = platform::ReadCursorFile(data, size);
  if (!image.surface) return 0;
  // A picture the reader hands out is whole, ARGB, and holds its hot spot.
  SDL_Surface* s = image.surface;
  if (s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4 || s->pitch < s->w * 4) std::abort();
  if (image.hotX < 0 || image.hotX >= s->w || image.hotY < 0 || image.hotY >= s->h) std::abort();
  const auto* last = static_cast<const std::uint8_t*>(s->pixels) + (s->h - 1) * s->pitch + s->w * 4 - 1;
  volatile std::uint8_t sink = *last;
  (void)sink;
  SDL_FreeSurface(s);
  return 0;
}
