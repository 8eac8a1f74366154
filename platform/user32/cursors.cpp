// Cursors and icons (one kind of object, as in Win32, where icons and cursors share a
// loader), and system colour brushes.
//
// System cursors are SDL's nearest system cursor. .cur and .ico files are read by our own
// small reader: the largest uncompressed (BI_RGB, 1/4/8/24/32-bit) image of the file, with
// its AND mask; PNG-compressed entries are skipped. Every size is checked against the file
// before it is used; a file that cannot be used gives 0.
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi32.h"
#include "platform/user32.h"
#include "platform/user32/cursor_object.h"
#include "platform/user32/window_object.h"

namespace platform {

Cursor::~Cursor() {
  if (cursor) SDL_FreeCursor(cursor);
  if (image) SDL_FreeSurface(image);
}

namespace {

HCURSOR current_cursor = 0;

SDL_SystemCursor NearestSystemCursor(std::uintptr_t id, bool* known) {
  *known = true;
  switch (id) {
    case IDC_ARROW: return SDL_SYSTEM_CURSOR_ARROW;
    case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_UPARROW: return SDL_SYSTEM_CURSOR_ARROW;
    case IDC_SIZE: return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_ICON: return SDL_SYSTEM_CURSOR_ARROW;
    case IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO: return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    case IDC_APPSTARTING: return SDL_SYSTEM_CURSOR_WAITARROW;
    case IDC_HELP: return SDL_SYSTEM_CURSOR_ARROW;
    default: *known = false; return SDL_SYSTEM_CURSOR_ARROW;
  }
}

std::map<std::uintptr_t, HCURSOR>& shared_cursors() {
  static auto* m = new std::map<std::uintptr_t, HCURSOR>;
  return *m;
}

// The application icon: a 32 x 32 picture drawn here, a blue drop on a dark tile.
SDL_Surface* MakeApplicationIcon() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (x - 15.5f) / 10.0f, dy = (y - 19.0f) / 10.0f;
      const bool drop = dx * dx + dy * dy < 1.0f || (y < 19 && y > 4 && (x - 15.5f) * (x - 15.5f) < (y - 4) * (y - 4) * 0.45f);
      const Uint32 c = drop ? 0xFF3C8CE6u : 0xFF1E2430u;
      px[y * (s->pitch / 4) + x] = (x == 0 || y == 0 || x == 31 || y == 31) ? 0xFF0A0C10u : c;
    }
  return s;
}

// ---- .cur / .ico reader ----

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t S32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

bool ReadFile(const char* name, std::vector<unsigned char>* out) {
  FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  unsigned char buf[4096];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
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

// Decodes one DIB image of an icon directory into an ARGB surface, or nullptr.
SDL_Surface* DecodeIconImage(const unsigned char* p, size_t size) {
  if (size < 40) return nullptr;
  const std::uint32_t headerSize = U32(p);
  if (headerSize < 40 || headerSize > size) return nullptr;
  const std::int32_t width = S32(p + 4);
  const std::int32_t height2 = S32(p + 8);
  const std::uint16_t bits = U16(p + 14);
  const std::uint32_t compression = U32(p + 16);
  const std::uint32_t used = U32(p + 32);
  if (width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || (height2 % 2) != 0) return nullptr;
  if (compression != 0) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  const int height = height2 / 2;
  size_t colours = 0;
  if (bits <= 8) {
    colours = used ? used : (1u << bits);
    if (colours > (1u << bits)) return nullptr;
  }
  const size_t paletteAt = headerSize;
  const size_t xorAt = paletteAt + colours * 4;
  const size_t xorStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t andAt = xorAt + xorStride * height;
  const size_t andStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t end = andAt + andStride * height;
  if (end > size) return nullptr;

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  bool anyAlpha = false;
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
    Uint32* dst = out + (height - 1 - row) * (s->pitch / 4);  // rows are stored bottom-up
    for (int x = 0; x < width; ++x) {
      unsigned b = 0, g = 0, r = 0, a = 255;
      if (bits == 32) {
        b = xr[x * 4], g = xr[x * 4 + 1], r = xr[x * 4 + 2];
        if (anyAlpha) a = xr[x * 4 + 3];
      } else if (bits == 24) {
        b = xr[x * 3], g = xr[x * 3 + 1], r = xr[x * 3 + 2];
      } else {
        const int perByte = 8 / bits;
        const unsigned byte = xr[x / perByte];
        const int shift = (perByte - 1 - x % perByte) * bits;
        const unsigned index = (byte >> shift) & ((1u << bits) - 1);
        if (index < colours) {
          const unsigned char* c = p + paletteAt + index * 4;
          b = c[0], g = c[1], r = c[2];
        }
      }
      if (!anyAlpha && ((ar[x / 8] >> (7 - x % 8)) & 1)) a = 0;  // AND mask: transparent
      dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return s;
}

}  // namespace
}  // namespace platform

using platform::Cursor;

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // Only the predefined cursors exist: the program has no cursor resources.
  if (instance != 0 || !IS_INTRESOURCE(name)) return 0;
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  bool known;
  const SDL_SystemCursor sys = platform::NearestSystemCursor(id, &known);
  if (!known) return 0;
  auto& shared = platform::shared_cursors();
  if (auto it = shared.find(id); it != shared.end()) return it->second;
  auto c = std::make_unique<Cursor>();
  c->shared = true;
  if (platform::EnsureVideo()) c->cursor = SDL_CreateSystemCursor(sys);
  const HCURSOR h = platform::NewHandle(platform::Kind::Cursor, std::move(c));
  shared[id] = h;
  return h;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (instance != 0 || !IS_INTRESOURCE(name) || reinterpret_cast<std::uintptr_t>(name) != IDI_APPLICATION) return 0;
  static HICON icon = 0;
  if (platform::Find<Cursor>(icon)) return icon;
  auto c = std::make_unique<Cursor>();
  c->shared = true;
  c->image = platform::MakeApplicationIcon();
  icon = platform::NewHandle(platform::Kind::Cursor, std::move(c));
  return icon;
}

HCURSOR LoadCursorFromFileA(LPCSTR fileName) {
  if (!fileName || !*fileName) return 0;
  std::vector<unsigned char> file;
  if (!platform::ReadFile(fileName, &file) || file.size() < 6) return 0;
  const unsigned char* p = file.data();
  const std::uint16_t type = platform::U16(p + 2);
  const std::uint16_t count = platform::U16(p + 4);
  if (platform::U16(p) != 0 || (type != 1 && type != 2) || count == 0) return 0;
  if (6 + static_cast<size_t>(count) * 16 > file.size()) return 0;

  // The largest image the reader can decode.
  SDL_Surface* best = nullptr;
  int hotX = 0, hotY = 0;
  for (int i = 0; i < count; ++i) {
    const unsigned char* e = p + 6 + i * 16;
    const std::uint32_t bytes = platform::U32(e + 8);
    const std::uint32_t offset = platform::U32(e + 12);
    if (offset >= file.size() || bytes > file.size() - offset) continue;
    SDL_Surface* s = platform::DecodeIconImage(p + offset, bytes);
    if (!s) continue;
    if (!best || s->w * s->h > best->w * best->h) {
      if (best) SDL_FreeSurface(best);
      best = s;
      hotX = type == 2 ? platform::U16(e + 4) : s->w / 2;
      hotY = type == 2 ? platform::U16(e + 6) : s->h / 2;
    } else {
      SDL_FreeSurface(s);
    }
  }
  if (!best) return 0;
  if (hotX >= best->w) hotX = best->w - 1;
  if (hotY >= best->h) hotY = best->h - 1;
  auto c = std::make_unique<Cursor>();
  c->image = best;
  if (platform::EnsureVideo()) c->cursor = SDL_CreateColorCursor(best, hotX, hotY);
  return platform::NewHandle(platform::Kind::Cursor, std::move(c));
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = platform::current_cursor;
  Cursor* c = platform::Find<Cursor>(cursor);
  if (c && c->cursor) SDL_SetCursor(c->cursor);
  platform::current_cursor = c ? cursor : 0;
  return previous;
}

BOOL DestroyCursor(HCURSOR cursor) {
  Cursor* c = platform::Find<Cursor>(cursor);
  if (!c) return FALSE;
  if (c->shared) return TRUE;  // system cursors live as long as the program
  if (platform::current_cursor == cursor) platform::current_cursor = 0;
  platform::FreeHandle(cursor);
  return TRUE;
}
