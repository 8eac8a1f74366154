// Memory device contexts and selecting bitmaps into them.
#include "platform/gdi32/font_object.h"
#include "platform/gdi32/bitmap_object.h"
#include "platform/gdi32/surface.h"

namespace platform {

// A memory DC is one with no window that is also not the screen DC returned by GetDC(0).
bool IsMemoryDC(const DeviceContext* dc) { return dc && dc->window == 0 && dc != FindDC(GetDC(0)); }

HBITMAP PlaceholderBitmap() {
  static HBITMAP placeholder = 0;
  // A 1×1, 1-bit bitmap with a black-and-white table. It is made again if the cached handle was
  // deleted. A failed allocation returns 0 and caches nothing.
  if (!Find<BitmapObject>(placeholder)) {
    auto bmp = std::make_unique<BitmapObject>();
    if (!bmp->Allocate(1, 1, 1)) return 0;
    bmp->Colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    placeholder = NewHandle(Kind::Bitmap, std::move(bmp));
  }
  return placeholder;
}

HGDIOBJ SelectBitmap(DeviceContext* dc, HBITMAP bitmap) {
  // Only memory device contexts hold bitmaps.
  if (!IsMemoryDC(dc) || !Find<BitmapObject>(bitmap)) return 0;
  // The first bitmap selected into a DC reports the placeholder as the one replaced.
  const HGDIOBJ previous = dc->bitmap ? dc->bitmap : PlaceholderBitmap();
  dc->bitmap = bitmap;
  return previous;
}

}  // namespace platform

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !platform::FindDC(dc)) return 0;
  auto object = std::make_unique<platform::DeviceContext>();
  // The source dc is only checked for being live. A new DC has window 0, which makes it a memory
  // DC, and it starts with the placeholder selected.
  object->bitmap = platform::PlaceholderBitmap();
  return platform::NewHandle(platform::Kind::DeviceContext, std::move(object));
}

BOOL DeleteDC(HDC dc) {
  // Only memory DCs can be deleted here. Window DCs and the screen DC give FALSE.
  if (!platform::IsMemoryDC(platform::FindDC(dc))) return FALSE;
  return platform::FreeHandle(dc) ? TRUE : FALSE;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d) return 0;
  switch (type) {
    // A window DC reports no bitmap, since only memory DCs hold one.
    case OBJ_BITMAP: return platform::IsMemoryDC(d) ? (d->bitmap ? d->bitmap : platform::PlaceholderBitmap()) : 0;
    case OBJ_PAL: return d->palette ? d->palette : platform::DefaultPalette();
    case OBJ_FONT: return platform::CurrentFont(dc);
    default: return 0;
  }
}
