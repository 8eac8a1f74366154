// BitBlt with SRCCOPY between memory device contexts and child windows' painted pixels,
// converting every source depth to the destination's 24 or 32 bits.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi32/bitmap_object.h"
#include "platform/gdi32/surface.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

// A channel picked out by `mask`, scaled to 0..255 (a full 5-bit channel gives 255).
inline std::uint32_t Channel(std::uint32_t v, std::uint32_t mask) {
  if (!mask) return 0;
  // ctz is called only on a non-zero mask. The shift moves the channel down to bit 0, and `m`
  // becomes the channel's maximum value.
  const int shift = __builtin_ctz(mask);
  const std::uint32_t m = mask >> shift;
  const std::uint32_t c = (v >> shift) & m;
  if (m == 0xFF) return c;
  // Rounds c / m scaled to 255. With mask 0x7C00, shift is 10 and m is 31; c 31 gives 255 and c 16
  // gives (4080 + 15) / 31 = 132.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(c) * 255 + m / 2) / m);
}

// Pixels `sx` .. `sx + n` of row `y` as 32-bit values with B in bits 0..7, G in 8..15,
// R in 16..23 and (32-bit sources only) A in 24..31.
void ReadRow(const Surface& s, int y, int sx, int n, std::uint32_t* out) {
  const std::uint8_t* row = s.Row(y);
  auto fromTable = [&](unsigned index) -> std::uint32_t {
    // An index past the colour table reads as black instead of reading beyond `colors`.
    if (index >= s.colorCount) return 0;
    const RGBQUAD& c = s.colors[index];
    return static_cast<std::uint32_t>(c.rgbBlue) | (static_cast<std::uint32_t>(c.rgbGreen) << 8) |
           (static_cast<std::uint32_t>(c.rgbRed) << 16);
  };
  switch (s.bpp) {
    case 1:
    case 4:
    case 8: {
      const int perByte = 8 / s.bpp;
      const unsigned mask = (1u << s.bpp) - 1;
      for (int i = 0; i < n; ++i) {
        const int x = sx + i;
        // Earlier pixels sit in higher bits. At 4 bits, x 2 takes the high nibble of byte 1 (shift
        // 4) and x 3 its low nibble (shift 0); at 1 bit, x 0 is bit 7.
        const int shift = 8 - s.bpp * (x % perByte + 1);
        out[i] = fromTable((row[x / perByte] >> shift) & mask);
      }
      return;
    }
    case 16:
      for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = row + 2 * static_cast<std::size_t>(sx + i);
        // A little-endian word, whose channels are then taken out through the source's masks.
        const std::uint32_t v = p[0] | (p[1] << 8);
        out[i] = Channel(v, s.blueMask) | (Channel(v, s.greenMask) << 8) | (Channel(v, s.redMask) << 16);
      }
      return;
    case 24:
      for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = row + 3 * static_cast<std::size_t>(sx + i);
        out[i] = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
      }
      return;
    case 32:
      // 32-bit rows are already B, G, R, A in memory order and are copied whole, alpha included.
      std::memcpy(out, row + 4 * static_cast<std::size_t>(sx), 4 * static_cast<std::size_t>(n));
      return;
    default:
      // Any other depth reads as black.
      std::memset(out, 0, 4 * static_cast<std::size_t>(n));
      return;
  }
}

void WriteRow(const Surface& d, int y, int x, int n, const std::uint32_t* in, bool sourceHasAlpha) {
  std::uint8_t* row = d.Row(y);
  if (d.bpp == 24) {
    for (int i = 0; i < n; ++i) {
      std::uint8_t* p = row + 3 * static_cast<std::size_t>(x + i);
      p[0] = static_cast<std::uint8_t>(in[i]);
      p[1] = static_cast<std::uint8_t>(in[i] >> 8);
      p[2] = static_cast<std::uint8_t>(in[i] >> 16);
    }
    return;
  }
  auto* out = reinterpret_cast<std::uint32_t*>(row) + x;
  // Child-window pixels keep their existing alpha byte; only the colour is replaced.
  if (d.keepAlpha) {
    for (int i = 0; i < n; ++i) out[i] = (out[i] & 0xFF000000u) | (in[i] & 0x00FFFFFFu);
  } else if (sourceHasAlpha) {
    std::memcpy(out, in, 4 * static_cast<std::size_t>(n));
  } else {
    for (int i = 0; i < n; ++i) out[i] = in[i] & 0x00FFFFFFu;
  }
}

}  // namespace

// Describes a memory DC's selected bitmap, or a child window's painted pixels, as a Surface. It
// returns false for a DC that is neither, or for a memory DC whose bitmap has no pixels.
bool SurfaceOf(HDC dc, Surface* s) {
  DeviceContext* d = FindDC(dc);
  if (!d) return false;
  if (IsMemoryDC(d)) {
    BitmapObject* bmp = Find<BitmapObject>(d->bitmap);
    if (!bmp || !bmp->Bits) return false;
    s->bits = bmp->Bits.get();
    s->width = bmp->Width;
    s->height = bmp->Height;
    s->stride = static_cast<std::size_t>(bmp->Stride);
    s->bpp = bmp->BitsPerPixel;
    s->bottomUp = true;
    s->colors = bmp->Colors.data();
    s->colorCount = bmp->Colors.size();
    s->redMask = bmp->RedMask;
    s->greenMask = bmp->GreenMask;
    s->blueMask = bmp->BlueMask;
    s->keepAlpha = false;
    return true;
  }
  Window* w = FindWindow(d->window);
  ChildState* c = w ? ChildBacking(w) : nullptr;
  // A window without child backing has no surface to blit.
  if (!c) return false;
  s->bits = reinterpret_cast<std::uint8_t*>(c->pixels.data());
  s->width = c->width;
  s->height = c->height;
  // Child pixels are unpadded 32-bit words with the top row first.
  s->stride = 4 * static_cast<std::size_t>(c->width);
  s->bpp = 32;
  s->bottomUp = false;
  s->colors = nullptr;
  s->colorCount = 0;
  s->redMask = 0x00FF0000;
  s->greenMask = 0x0000FF00;
  s->blueMask = 0x000000FF;
  s->keepAlpha = true;
  return true;
}

}  // namespace platform

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  // Only SRCCOPY is performed. A zero width or height passes this test and copies nothing.
  if (rop != SRCCOPY || width < 0 || height < 0) return FALSE;
  platform::Surface d, s;
  if (!platform::SurfaceOf(dst, &d) || !platform::SurfaceOf(src, &s)) return FALSE;
  // Only 24- and 32-bit destinations can be written; any source depth that ReadRow handles can be
  // read.
  if (d.bpp != 24 && d.bpp != 32) return FALSE;

  // Clip the block to both surfaces.
  long long w = width, h = height;
  // Moves both starts right by however much one of them is negative, and shrinks the extent to
  // match: x -3, sx 5 and width 10 give dx 0, ssx 8 and w 7.
  auto clip = [](long long& a, long long& b, long long& extent) {
    if (a < 0) { b -= a; extent += a; a = 0; }
    if (b < 0) { a -= b; extent += b; b = 0; }
  };
  long long dx = x, dy = y, ssx = sx, ssy = sy;
  clip(dx, ssx, w);
  clip(dy, ssy, h);
  // Then the far edges are clipped so the block runs past neither surface.
  w = std::min({w, d.width - dx, s.width - ssx});
  h = std::min({h, d.height - dy, s.height - ssy});
  // A block that clips away to nothing still counts as success.
  if (w <= 0 || h <= 0) return TRUE;

  // keepAlpha is set only for child-window surfaces, so this marks that window as painted.
  if (d.keepAlpha) {
    if (platform::Window* win = platform::FindWindow(WindowFromDC(dst)))
      win->extra.painted = true;
  }
  // Each row is read whole into this buffer before it is written, so overlapping columns within a
  // row copy correctly.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
  // Within one bitmap, a block moving down would overwrite source rows before reading them if
  // copied top first.
  const bool sameSurface = d.bits == s.bits;
  const bool upwards = sameSurface && dy > ssy;  // overlapping copy downwards: last row first
  for (long long i = 0; i < h; ++i) {
    const long long r = upwards ? h - 1 - i : i;
    platform::ReadRow(s, static_cast<int>(ssy + r), static_cast<int>(ssx), static_cast<int>(w), row.data());
    // `s.bpp == 32` lets a 32-bit source's alpha pass through to a 32-bit destination.
    platform::WriteRow(d, static_cast<int>(dy + r), static_cast<int>(dx), static_cast<int>(w), row.data(),
                       s.bpp == 32);
  }
  return TRUE;
}
