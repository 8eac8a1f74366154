// Child windows: identifiers, parents, placement, properties, shapes and painted pixels.
#include <algorithm>
#include <string>

#include "platform/gdi32.h"
#include "platform/gdi32/region_object.h"
#include "platform/user32.h"
#include "platform/user32/child_windows.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

// Property names: text, or an atom passed as a small integer.
std::string PropName(LPCSTR name) {
  // Text names are used as they are; an atom becomes "#" followed by its decimal value (atom 49152
  // gives "#49152"), so SetPropA, GetPropA and RemovePropA called with the same atom all meet on
  // the same key.
  if (!IS_INTRESOURCE(name)) return name;
  // Appended rather than concatenated: GCC 12's -Wrestrict misreads `"#" + std::string` at -O2.
  std::string atom = "#";
  atom += std::to_string(reinterpret_cast<std::uintptr_t>(name));
  return atom;
}

}  // namespace

// Only a nonzero region is freed; a window that never got one, or had it set back to 0, frees
// nothing.
ChildState::~ChildState() {
  if (region) FreeHandle(region);
}

ChildState* ChildBacking(Window* w) {
  // Top-level windows have no backing, so callers get null for them as well as for a dead handle.
  if (!w || !w->parent) return nullptr;
  // An inverted rectangle gives a negative difference, which is clamped to 0 so the window counts
  // as empty and gets null.
  const int width = std::max(0, static_cast<int>(w->rect.right - w->rect.left));
  const int height = std::max(0, static_cast<int>(w->rect.bottom - w->rect.top));
  if (width == 0 || height == 0) return nullptr;
  ChildState& c = w->extra;
  // The backing is remade only when the size differs from the last one or it was never made.
  // assign zeroes every byte, A included, so painted is reset and the shape mask must be
  // recomputed afterwards.
  if (c.width != width || c.height != height || c.pixels.empty()) {
    // The product is taken in size_t rather than int: 100 by 30 gives 3000 pixels.
    c.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    c.width = width;
    c.height = height;
    c.painted = false;
    UpdateShapeMask(w);
  }
  return &c;
}

void UpdateShapeMask(Window* w) {
  ChildState& c = w->extra;
  // A window without backing pixels has nothing to mask. ChildBacking calls this again once it has
  // made them.
  if (c.pixels.empty()) return;
  RegionObject* r = Find<RegionObject>(c.region);
  // With no region, or a handle that is no longer a live region object, the whole rectangle is
  // shown, so every A byte becomes 255.
  if (!r) {
    for (std::uint32_t& p : c.pixels) p |= 0xFF000000u;
    return;
  }
  // Every pixel is first made transparent. Then only the region's rectangles are made opaque. The
  // colour bytes are never touched.
  for (std::uint32_t& p : c.pixels) p &= 0x00FFFFFFu;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&r->region, &n);
  for (int i = 0; i < n; ++i) {
    // Boxes are half-open and clipped to the backing: a box from x -5 to 10 on a backing 8 wide
    // sets A for x 0 to 7.
    const int x1 = std::max(0, boxes[i].x1), x2 = std::min(c.width, boxes[i].x2);
    const int y1 = std::max(0, boxes[i].y1), y2 = std::min(c.height, boxes[i].y2);
    for (int y = y1; y < y2; ++y) {
      std::uint32_t* row = c.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width);
      for (int x = x1; x < x2; ++x) row[x] |= 0xFF000000u;
    }
  }
}

}  // namespace platform

using platform::FindWindow;
using platform::Window;

int GetDlgCtrlID(HWND wnd) {
  Window* w = FindWindow(wnd);
  // Only child windows report their identifier; top-level windows give 0 even if they hold one.
  return w && w->parent ? static_cast<int>(w->id) : 0;
}

HWND GetParent(HWND wnd) {
  Window* w = FindWindow(wnd);
  return w ? w->parent : 0;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = FindWindow(wnd);
  if (!w) return FALSE;
  // Negative sizes are clamped before the comparison, so a call with width -5 on a zero-width
  // window counts as unchanged.
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Both changes are measured against the old rectangle, before it is overwritten below.
  const bool resized = w->rect.right - w->rect.left != width || w->rect.bottom - w->rect.top != height;
  const bool moved = w->rect.left != x || w->rect.top != y;
  w->rect = {x, y, x + width, y + height};
  // The SDL window is changed only for a visible window that has one, and only when
  // FitFullScreen(w) returns false.
  if (w->sdl && w->visible && !platform::FitFullScreen(w)) {
    // The window manager's frame is in SDL's units; the rectangle in the program's.
    int top = 0, left = 0, bottom = 0, right = 0;
    // If the frame size cannot be read, the frame counts as zero and the whole rectangle goes to
    // the SDL window.
    if (SDL_GetWindowBordersSize(w->sdl.get(), &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const double s = w->present.scale;
    // The frame is taken off so that the outer rectangle, frame included, has the requested size.
    // The result is clamped to at least 1.
    const int sdlWidth = std::max(1, platform::LengthToSdl(width, s) - left - right);
    const int sdlHeight = std::max(1, platform::LengthToSdl(height, s) - top - bottom);
    SDL_SetWindowSize(w->sdl.get(), sdlWidth, sdlHeight);
    platform::FixSize(w, sdlWidth, sdlHeight);
    const POINT at = platform::ScreenToSdl(x, y, s);
    // The client area is placed inside the frame, so the frame's outer corner lands at (x, y).
    SDL_SetWindowPosition(w->sdl.get(), at.x + left, at.y + top);
  }
  if (resized || repaint) w->invalid = true;
  // Win32 sends WM_MOVE, then WM_SIZE, before MoveWindow returns, each only for a change.
  if (moved) platform::NoteClientPlace(w);
  // The window is looked up again after WM_MOVE has been handled, so a window destroyed there gets
  // no WM_SIZE.
  if (resized && (w = FindWindow(wnd))) platform::NoteClientSize(w);
  return TRUE;
}

BOOL SetPropA(HWND wnd, LPCSTR name, HANDLE data) {
  Window* w = FindWindow(wnd);
  if (!w || !name) return FALSE;
  // Names are compared case-insensitively, so "Caption" replaces a value set under "caption".
  w->extra.props[platform::PropName(name)] = data;
  return TRUE;
}

HANDLE GetPropA(HWND wnd, LPCSTR name) {
  Window* w = FindWindow(wnd);
  if (!w || !name) return 0;
  auto it = w->extra.props.find(platform::PropName(name));
  // A stored value of 0 cannot be told apart from an absent property.
  return it == w->extra.props.end() ? 0 : it->second;
}

HANDLE RemovePropA(HWND wnd, LPCSTR name) {
  Window* w = FindWindow(wnd);
  if (!w || !name) return 0;
  auto it = w->extra.props.find(platform::PropName(name));
  if (it == w->extra.props.end()) return 0;
  const HANDLE data = it->second;
  w->extra.props.erase(it);
  return data;
}

int SetWindowRgn(HWND wnd, HRGN rgn, BOOL redraw) {
  Window* w = FindWindow(wnd);
  if (!w) return 0;
  // A nonzero handle that is not a region is refused before anything changes, so the caller keeps
  // it.
  if (rgn && !platform::Find<platform::RegionObject>(rgn)) return 0;
  // Setting the window's current region again must not free it, so the old region is freed only
  // when it differs.
  if (rgn != w->extra.region) {
    if (w->extra.region) platform::FreeHandle(w->extra.region);
    w->extra.region = rgn;
  }
  // The mask is recomputed even when the region is unchanged. For a top-level window this returns
  // at once, since it has no backing.
  platform::UpdateShapeMask(w);
  if (redraw) w->invalid = true;
  return 1;
}

int GetWindowRgn(HWND wnd, HRGN rgn) {
  Window* w = FindWindow(wnd);
  if (!w || !w->extra.region) return ERROR;
  // The result is CombineRgn's, so a failed copy into `rgn` shows up here as well.
  return CombineRgn(rgn, w->extra.region, 0, RGN_COPY);
}
