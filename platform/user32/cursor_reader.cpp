// The .cur / .ico reader: the largest uncompressed (BI_RGB, 1/4/8/24/32-bit) image of the
// file, with its AND mask; PNG-compressed entries are skipped. Every size is checked against
// the file before it is used.
#include "platform/user32/cursor_reader.h"

#include <cstdint>
#include <cstdio>

#include "platform/kernel32/file_names.h"

namespace platform {
namespace {

// Little-endian reads, as used by every field of the icon file.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t S32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

// Decodes one DIB image of an icon directory into an ARGB surface, or nullptr.
SDL_Surface* DecodeIconImage(const unsigned char* p, size_t size) {
  // The image starts with a header of at least 40 bytes. Its height field counts the rows of both
  // the colour and the AND masks, so it must be even.
  if (size < 40) return nullptr;
  const std::uint32_t headerSize = U32(p);
  if (headerSize < 40 || headerSize > size) return nullptr;
  const std::int32_t width = S32(p + 4);
  const std::int32_t height2 = S32(p + 8);
  const std::uint16_t bits = U16(p + 14);
  const std::uint32_t compression = U32(p + 16);
  const std::uint32_t used = U32(p + 32);
  // Limits: at most 256 pixels wide and 512 mask rows, which is 256 image rows.
  if (width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || (height2 % 2) != 0) return nullptr;
  if (compression != 0) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  const int height = height2 / 2;
  size_t colours = 0;
  if (bits <= 8) {
    // A used-colour count of 0 means the full palette, such as 16 entries for 4 bits.
    colours = used ? used : (1u << bits);
    if (colours > (1u << bits)) return nullptr;
  }
  const size_t paletteAt = headerSize;
  const size_t xorAt = paletteAt + colours * 4;
  // Rows are padded to 32 bits. For a 32 by 32 image at 4 bits: colour rows are 16 bytes and AND
  // rows 4. The palette starts at 40, the colour data at 104, the AND mask at 616, and the image
  // ends at 744.
  const size_t xorStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t andAt = xorAt + xorStride * height;
  const size_t andStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t end = andAt + andStride * height;
  if (end > size) return nullptr;

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  bool anyAlpha = false;
  // A 32-bit image whose A bytes are all zero is treated as having no alpha. Its AND mask is used
  // instead.
  if (bits == 32)
    for (int y = 0; y < height && !anyAlpha; ++y)
      for (int x = 0; x < width; ++x)
        if (p[xorAt + y * xorStride + x * 4 + 3]) {
          anyAlpha = true;
          break;
        }
  auto* out = static_cast<Uint32*>(s->pixels);
  for (int row = 0; row < height; ++row) {
    const unsigned char* xr = p + xorAt + row * xorStride;
    const unsigned char* ar = p + andAt + row * andStride;
    // Row 0 of the file is the bottom row of the picture.
    Uint32* dst = out + (height - 1 - row) * (s->pitch / 4);  // rows are stored bottom-up
    for (int x = 0; x < width; ++x) {
      unsigned b = 0, g = 0, r = 0, a = 255;
      if (bits == 32) {
        b = xr[x * 4], g = xr[x * 4 + 1], r = xr[x * 4 + 2];
        if (anyAlpha) a = xr[x * 4 + 3];
      } else if (bits == 24) {
        b = xr[x * 3], g = xr[x * 3 + 1], r = xr[x * 3 + 2];
      } else {
        // For 4 bits and x = 3: two pixels per byte, byte 1, shift 0, so the low nibble is read.
        const int perByte = 8 / bits;
        const unsigned byte = xr[x / perByte];
        const int shift = (perByte - 1 - x % perByte) * bits;
        const unsigned index = (byte >> shift) & ((1u << bits) - 1);
        // An index past the palette leaves the pixel black.
        if (index < colours) {
          const unsigned char* c = p + paletteAt + index * 4;
          b = c[0], g = c[1], r = c[2];
        }
      }
      // A set AND bit makes the pixel fully transparent.
      if (!anyAlpha && ((ar[x / 8] >> (7 - x % 8)) & 1)) a = 0;  // AND mask: transparent
      dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return s;
}

}  // namespace

CursorImage ReadCursorFile(const unsigned char* p, std::size_t size) {
  if (!p || size < 6) return {};
  const std::uint16_t type = U16(p + 2);
  const std::uint16_t count = U16(p + 4);
  // The header's first field must be 0; the type is 1 for an icon and 2 for a cursor. Each
  // directory entry takes 16 bytes, and all of them must fit in the file.
  if (U16(p) != 0 || (type != 1 && type != 2) || count == 0) return {};
  if (6 + static_cast<std::size_t>(count) * 16 > size) return {};

  // The largest image the reader can decode.
  CursorImage best;
  for (int i = 0; i < count; ++i) {
    const unsigned char* e = p + 6 + i * 16;
    const std::uint32_t bytes = U32(e + 8);
    const std::uint32_t offset = U32(e + 12);
    // Written as a subtraction so that offset plus bytes cannot overflow.
    if (offset >= size || bytes > size - offset) continue;
    SDL_Surface* s = DecodeIconImage(p + offset, bytes);
    if (!s) continue;
    // The largest area wins; on a tie the earlier image is kept. Losing surfaces are freed.
    if (!best.surface || s->w * s->h > best.surface->w * best.surface->h) {
      if (best.surface) SDL_FreeSurface(best.surface);
      best.surface = s;
      // Cursors take the hotspot from their entry; icons use the centre.
      best.hotX = type == 2 ? U16(e + 4) : s->w / 2;
      best.hotY = type == 2 ? U16(e + 6) : s->h / 2;
    } else {
      SDL_FreeSurface(s);
    }
  }
  if (!best.surface) return {};
  // A hotspot outside the image is moved to its last row or column.
  if (best.hotX >= best.surface->w) best.hotX = best.surface->w - 1;
  if (best.hotY >= best.surface->h) best.hotY = best.surface->h - 1;
  return best;
}

bool ReadCursorFileBytes(const char* name, std::vector<unsigned char>* out) {
  FILE* f = std::fopen(FindFileName(name).c_str(), "rb");
  if (!f) return false;
  unsigned char buf[4096];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Reading stops with false past 4 MiB. `out` may then hold part of the file.
    if (out->size() + n > (4u << 20)) {  // no cursor file is this large
      ok = false;
      break;
    }
    out->insert(out->end(), buf, buf + n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

}  // namespace platform
