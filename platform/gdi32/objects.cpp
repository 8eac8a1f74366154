// Stock objects, system colour brushes, and deleting GDI objects.
#include <map>

#include "platform/gdi32.h"
#include "platform/gdi32/objects.h"
#include "platform/handles.h"
#include "platform/user32.h"

namespace platform {
namespace {

struct Brush : HandleObject {
  static constexpr Kind kKind = Kind::Brush;
  COLORREF colour = 0;
  bool hollow = false;
  bool stock = false;
};

std::map<int, HGDIOBJ>& stock_objects() {
  static auto* m = new std::map<int, HGDIOBJ>;
  return *m;
}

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

}  // namespace

bool BrushColour(HBRUSH brush, COLORREF* colour) {
  const Brush* b = Find<Brush>(brush);
  if (!b || b->hollow) return false;
  *colour = b->colour;
  return true;
}

bool IsStockObject(HGDIOBJ object) {
  for (auto& [key, h] : stock_objects())
    if (h == object) return true;
  return false;
}

}  // namespace platform

HGDIOBJ GetStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH: return platform::StockBrush(WHITE_BRUSH, RGB(255, 255, 255), false);
    case BLACK_BRUSH: return platform::StockBrush(BLACK_BRUSH, RGB(0, 0, 0), false);
    case NULL_BRUSH: return platform::StockBrush(NULL_BRUSH, 0, true);
    default: return 0;
  }
}

HBRUSH GetSysColorBrush(int index) {
  switch (index) {
    case COLOR_BTNFACE: return platform::StockBrush(1000 + index, RGB(240, 240, 240), false);
    default: return 0;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  platform::Kind kind;
  if (!platform::HandleKind(object, &kind)) return FALSE;
  switch (kind) {
    case platform::Kind::Brush:
    case platform::Kind::Bitmap:
    case platform::Kind::Palette:
    case platform::Kind::Region:
    case platform::Kind::Font:
      if (platform::IsStockObject(object)) return TRUE;  // stock objects are never deleted
      return platform::FreeHandle(object) ? TRUE : FALSE;
    default:
      return FALSE;  // not a GDI object
  }
}
