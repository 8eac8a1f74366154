// The monitors as Win32 places them: the primary monitor's top-left corner is the origin of
// screen coordinates, whatever its place on the window system's screen (a monitor left of
// or above it has negative coordinates). Every screen position that crosses the layer goes
// through SystemOrigin.
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

namespace platform {

namespace {

// The window system's monitors, the primary one first: the X server's own list where there is
// one (SDL reads its monitors once, at its start), else SDL's displays.
std::vector<SDL_Rect> SystemMonitors() {
  std::vector<SDL_Rect> list = x11::Monitors();
  if (!list.empty() || !SDL_WasInit(SDL_INIT_VIDEO)) return list;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0 && b.w > 0 && b.h > 0) list.push_back(b);
  }
  return list;
}

}  // namespace

POINT SystemOrigin() {
  const std::vector<SDL_Rect>& x = x11::Monitors();
  if (!x.empty()) return {x.front().x, x.front().y};
  SDL_Rect b;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayBounds(0, &b) == 0) return {b.x, b.y};
  return {0, 0};
}

std::vector<RECT> MonitorRects() {
  const POINT o = SystemOrigin();
  std::vector<RECT> rects;
  for (const SDL_Rect& b : SystemMonitors())
    rects.push_back({b.x - o.x, b.y - o.y, b.x - o.x + b.w, b.y - o.y + b.h});
  return rects;
}

}  // namespace platform
