// Cursors and icons (one kind of object, as in Win32, where icons and cursors share a
// loader), and system colour brushes.
//
// System cursors are SDL's nearest system cursor; .cur and .ico files go through our own
// reader (cursor_reader.h). A file that cannot be used gives 0.
#include <map>
#include <vector>

#include "platform/gdi32.h"
#include "platform/user32.h"
#include "platform/user32/cursor_object.h"
#include "platform/user32/cursor_reader.h"
#include "platform/user32/window_object.h"

namespace platform {

Cursor::~Cursor() {
  if (cursor) SDL_FreeCursor(cursor);
  if (image) SDL_FreeSurface(image);
}

namespace {

HCURSOR current_cursor = 0;
int cursor_count = 0;  // ShowCursor's counter: the cursor shows while it is 0 or more

SDL_SystemCursor NearestSystemCursor(std::uintptr_t id, bool* known) {
  static const struct {
    LPCSTR name;
    SDL_SystemCursor cursor;
  } kCursors[] = {
      {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},       {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
      {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},         {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR},
      {IDC_UPARROW, SDL_SYSTEM_CURSOR_ARROW},     {IDC_SIZE, SDL_SYSTEM_CURSOR_SIZEALL},
      {IDC_ICON, SDL_SYSTEM_CURSOR_ARROW},        {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE},
      {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW}, {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},
      {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},     {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},
      {IDC_NO, SDL_SYSTEM_CURSOR_NO},             {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
      {IDC_APPSTARTING, SDL_SYSTEM_CURSOR_WAITARROW}, {IDC_HELP, SDL_SYSTEM_CURSOR_ARROW},
  };
  for (const auto& c : kCursors) {
    if (reinterpret_cast<std::uintptr_t>(c.name) == id) {
      *known = true;
      return c.cursor;
    }
  }
  *known = false;
  return SDL_SYSTEM_CURSOR_ARROW;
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

}  // namespace

void ApplyCursorShown() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(cursor_count >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform

using platform::Cursor;

int ShowCursor(BOOL show) {
  int& count = platform::cursor_count;
  // Kept within an int's range, however unbalanced the calls.
  if (show && count < 0x7FFFFFFF) ++count;
  if (!show && count > -0x7FFFFFFF) --count;
  platform::ApplyCursorShown();
  return count;
}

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
  // The system's icons, IDI_APPLICATION (32512) to IDI_SHIELD (32518): one shared handle each.
  // Each shows as the application's picture when it is a window's icon.
  constexpr std::uintptr_t first = 32512, last = 32518;
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  if (instance != 0 || !IS_INTRESOURCE(name) || id < first || id > last) return 0;
  static HICON icons[last - first + 1] = {};
  HICON& icon = icons[id - first];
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
  if (!platform::ReadCursorFileBytes(fileName, &file)) return 0;
  const platform::CursorImage image = platform::ReadCursorFile(file.data(), file.size());
  if (!image.surface) return 0;
  auto c = std::make_unique<Cursor>();
  c->image = image.surface;
  if (platform::EnsureVideo()) c->cursor = SDL_CreateColorCursor(image.surface, image.hotX, image.hotY);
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
