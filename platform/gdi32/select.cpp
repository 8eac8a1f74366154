// SelectObject: hands the object to the selector of its kind.
#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/font_object.h"
#include "platform/gdi32/surface.h"

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  platform::DeviceContext* d = platform::FindDC(dc);
  platform::Kind kind;
  if (!d || !platform::HandleKind(object, &kind)) return 0;
  switch (kind) {
    case platform::Kind::Font:
      return platform::SelectFont(d, static_cast<HFONT>(object));
    case platform::Kind::Bitmap:
      return platform::SelectBitmap(d, static_cast<HBITMAP>(object));
    case platform::Kind::Palette:
      return platform::SelectPaletteObject(d, static_cast<HPALETTE>(object));
    // Further selectable kinds (bitmaps, brushes into memory device contexts) go here,
    // each with its own selector returning the object it replaces.
    default:
      return 0;
  }
}
