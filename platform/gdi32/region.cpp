// Regions over pixman's region code: unions of rectangles kept as y-x bands.
#include "platform/gdi32/region.h"

#include <cstring>
#include <vector>

#include "platform/gdi32/region_object.h"
#include "platform/testing.h"

namespace platform {
namespace {

// The observer is allocated once and never deleted, so it can still be read or replaced while
// static objects are being destroyed.
RegionDataObserver& observer() {
  static auto* o = new RegionDataObserver;
  return *o;
}

// The kind follows pixman's rectangle count: 0 gives NULLREGION, 1 gives SIMPLEREGION, and 2 or
// more give COMPLEXREGION.
int RegionKind(const pixman_region32_t* r) {
  const int n = pixman_region32_n_rects(const_cast<pixman_region32_t*>(r));
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

RegionDataObserver SetRegionDataObserver(RegionDataObserver o) {
  // Hands back the observer being replaced, so a caller can put it back later. ExtCreateRegion
  // calls an observer only when it tests true.
  RegionDataObserver previous = std::move(observer());
  observer() = std::move(o);
  return previous;
}

}  // namespace platform

using platform::RegionObject;

HRGN ExtCreateRegion(const XFORM* xform, DWORD bytes, const RGNDATA* data) {
  // Any transform, a null buffer or a buffer too short for the header fails before anything is
  // read.
  if (xform || !data || bytes < sizeof(RGNDATAHEADER)) return 0;
  RGNDATAHEADER h;
  std::memcpy(&h, data, sizeof h);
  if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES) return 0;
  // Dividing the space after the header avoids multiplying a huge nCount. For example, a buffer
  // with room for 3 rectangles and nCount 4 fails here.
  if (h.nCount > (bytes - sizeof(RGNDATAHEADER)) / sizeof(RECT)) return 0;
  // The observer sees only buffers whose header passed these checks, and it sees them before any
  // rectangle is read.
  if (platform::observer()) platform::observer()(data, bytes);

  // One batch at a time is at most a few thousand rectangles; the copy keeps the caller's
  // buffer untouched whatever its alignment.
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(h.nCount);
  const char* p = reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER);
  for (DWORD i = 0; i < h.nCount; ++i) {
    RECT r;
    std::memcpy(&r, p + i * sizeof(RECT), sizeof r);
    // Empty or inverted rectangles are dropped, e.g. {5, 5, 5, 9} has zero width.
    if (r.right <= r.left || r.bottom <= r.top) continue;
    boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  // With no boxes left, the region stays as the constructor made it: empty. A buffer of only empty
  // rectangles therefore still gives a handle, of kind NULLREGION.
  auto region = std::make_unique<RegionObject>();
  if (!boxes.empty() &&
      !pixman_region32_init_rects(&region->region, boxes.data(), static_cast<int>(boxes.size())))
    return 0;
  return platform::NewHandle(platform::Kind::Region, std::move(region));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<RegionObject>();
  if (right > left && bottom > top) {
    // The constructor has already initialised the region, so it is finalised before init_rect
    // initialises it again. For example, (10, 20, 30, 25) becomes a 20 x 5 box at (10, 20).
    pixman_region32_fini(&region->region);
    pixman_region32_init_rect(&region->region, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top));
  }
  return platform::NewHandle(platform::Kind::Region, std::move(region));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObject* d = platform::Find<RegionObject>(dest);
  RegionObject* a = platform::Find<RegionObject>(src1);
  if (!d || !a) return ERROR;
  // Only RGN_OR and RGN_COPY are handled; every other mode returns ERROR.
  switch (mode) {
    case RGN_OR: {
      // src2 is looked up only for the union, so RGN_COPY succeeds even when src2 is dead.
      RegionObject* b = platform::Find<RegionObject>(src2);
      if (!b || !pixman_region32_union(&d->region, &a->region, &b->region)) return ERROR;
      break;
    }
    case RGN_COPY:
      if (!pixman_region32_copy(&d->region, &a->region)) return ERROR;
      break;
    default:
      return ERROR;
  }
  return platform::RegionKind(&d->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  RegionObject* r = platform::Find<RegionObject>(rgn);
  if (!r) return FALSE;
  // Right and bottom edges are exclusive: for the box (0, 0, 10, 10), the point (10, 5) is
  // outside.
  return pixman_region32_contains_point(&r->region, x, y, nullptr) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, RECT* rect) {
  RegionObject* r = platform::Find<RegionObject>(rgn);
  if (!r || !rect) return ERROR;
  const pixman_box32_t* e = pixman_region32_extents(&r->region);
  // An empty region's extents are not used; the rectangle is zeroed instead.
  if (pixman_region32_not_empty(&r->region)) *rect = {e->x1, e->y1, e->x2, e->y2};
  else *rect = {0, 0, 0, 0};
  return platform::RegionKind(&r->region);
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  // The coordinates are stored as given, with no ordering check.
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}
