// Stock objects, system colour brushes, and deleting GDI objects.
#include <map>

#include "platform/gdi32.h"
#include "platform/gdi32/objects.h"
#include "platform/handles.h"
#include "platform/user32.h"

namespace platform {
namespace {

// The colour it paints with, whether it paints nothing (hollow), and whether it came from the
// stock table.
struct Brush : HandleObject {
  static constexpr Kind kKind = Kind::Brush;
  COLORREF colour = 0;
  bool hollow = false;
  bool stock = false;
};

std::map<int, HGDIOBJ>& stock_objects() {
  // The map is allocated once and never destroyed, so lookups made during static destruction still
  // find it.
  static auto* m = new std::map<int, HGDIOBJ>;
  return *m;
}

// The first call for a key creates the brush. Later calls return the cached handle and ignore the
// colour and hollow arguments.
HBRUSH StockBrush(int key, COLORREF colour, bool hollow) {
  auto& m = stock_objects();
  if (auto it = m.find(key); it != m.end()) return static_cast<HBRUSH>(it->second);
  auto b = std::make_unique<Brush>();
  b->colour = colour;
  b->hollow = hollow;
  b->stock = true;
  const HBRUSH h = NewHandle(Brush::kKind, std::move(b));
  m[key] = h;
  return h;
}

// Windows 10's default system colours, COLOR_SCROLLBAR (0) to COLOR_MENUBAR (30); 25 has no
// name and is black.
constexpr COLORREF kSystemColours[] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240),
};
constexpr int kSystemColourCount = static_cast<int>(sizeof kSystemColours / sizeof kSystemColours[0]);
// Ties the table's length to the system colour indices, so GetSysColor's range check covers
// exactly COLOR_SCROLLBAR to COLOR_MENUBAR.
static_assert(kSystemColourCount == COLOR_MENUBAR + 1);

// Stock objects are kept under their GetStockObject index; system colour brushes after them.
constexpr int kSystemBrushKey = 1000;

}  // namespace

bool BrushColour(HBRUSH brush, COLORREF* colour) {
  // A system colour's index + 1 in place of a brush, as class backgrounds take it.
  if (const std::uintptr_t n = HandleNumber(brush); n >= 1 && n <= static_cast<std::uintptr_t>(kSystemColourCount)) {
    *colour = kSystemColours[n - 1];
    return true;
  }
  const Brush* b = Find<Brush>(brush);
  // A hollow brush and a handle that is no Brush both report no colour, and *colour is left
  // untouched.
  if (!b || b->hollow) return false;
  *colour = b->colour;
  return true;
}

// A linear scan over every cached handle, so system colour brushes also count as stock objects.
bool IsStockObject(HGDIOBJ object) {
  for (auto& [key, h] : stock_objects())
    if (h == object) return true;
  return false;
}

}  // namespace platform

HGDIOBJ GetStockObject(int index) {
  // Only the white, black and null brushes are served. Any other index returns 0.
  switch (index) {
    case WHITE_BRUSH: return platform::StockBrush(WHITE_BRUSH, RGB(255, 255, 255), false);
    case BLACK_BRUSH: return platform::StockBrush(BLACK_BRUSH, RGB(0, 0, 0), false);
    case NULL_BRUSH: return platform::StockBrush(NULL_BRUSH, 0, true);
    default: return 0;
  }
}

DWORD GetSysColor(int index) {
  if (index < 0 || index >= platform::kSystemColourCount) return 0;
  return platform::kSystemColours[index];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= platform::kSystemColourCount) return 0;
  // Keys start at 1000 so they never collide with GetStockObject indices. Each index returns the
  // same handle on every call.
  return platform::StockBrush(platform::kSystemBrushKey + index, platform::kSystemColours[index], false);
}

BOOL DeleteObject(HGDIOBJ object) {
  platform::Kind kind;
  // A handle that names nothing live gives FALSE.
  if (!platform::HandleKind(object, &kind)) return FALSE;
  switch (kind) {
    case platform::Kind::Brush:
    case platform::Kind::Bitmap:
    case platform::Kind::Palette:
    case platform::Kind::Region:
    case platform::Kind::Font:
      // Stock and system-colour objects report success but stay alive, so every holder of the
      // shared handle keeps a valid object.
      if (platform::IsStockObject(object)) return TRUE;  // stock objects are never deleted
      return platform::FreeHandle(object) ? TRUE : FALSE;
    default:
      // Device contexts and other kinds of handle are refused here.
      return FALSE;  // not a GDI object
  }
}
