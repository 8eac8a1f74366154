// The program's units and the window system's (see scale.h).
#include "platform/user32/scale.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/opengl32/picture.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

// Linked into a program by the build's stand-in for Windows' manifest (Velvik::dpi_aware,
// pkg-config's velvik-dpi-aware): the awareness the program declares before it starts, 1
// system-aware, 2 per-monitor-aware. Absent otherwise.
extern "C" __attribute__((weak)) const int velvik_manifest_dpi_awareness;

namespace platform {
namespace {

enum class Desktop { None, X11, Wayland };

Desktop CurrentDesktop() {
  if (!VideoShowsWindows()) return Desktop::None;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) return Desktop::X11;
  if (driver && std::strcmp(driver, "wayland") == 0) return Desktop::Wayland;
  return Desktop::None;
}

// Pixels for one of SDL's units in window `sdl` (above 1 only for a high-density window on a
// scaled output).
double PixelsPerUnit(SDL_Window* sdl) {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  SDL_GetWindowSizeInPixels(sdl, &pw, &ph);
  return w > 0 && pw > 0 ? static_cast<double>(pw) / w : 1;
}

// The first output's scale on Wayland, as a high-density window made there has it.
double WaylandScale() {
  static SDL_Window* probe = nullptr;
  if (!probe) probe = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  return probe ? PixelsPerUnit(probe) : 1;
}

UINT Rounded(double dpi) { return dpi > 0 ? static_cast<UINT>(std::lround(dpi)) : 96; }

struct Process {
  bool manifestRead = false;
  bool declared = false;
  int awareness = kUnaware;
  bool perMonitorV2 = false;
  bool offscreenChecked = false;
  UINT systemDpi = 0;  // 0 until first read
};

Process& process() {
  static Process p;
  return p;
}

void ReadManifest() {
  Process& p = process();
  if (p.manifestRead) return;
  p.manifestRead = true;
  if (&velvik_manifest_dpi_awareness == nullptr) return;
  p.declared = true;
  p.awareness = velvik_manifest_dpi_awareness >= 2 ? kPerMonitorAware : kSystemAware;
  p.perMonitorV2 = velvik_manifest_dpi_awareness >= 2;
}

// The DPI window `w` has now, by its awareness.
UINT CurrentWindowDpi(const Window* w, bool desktopChanged) {
  const Presentation& p = w->present;
  if (p.awareness == kUnaware) return 96;
  if (p.awareness == kSystemAware) return SystemDpi();
  if (p.highDensity && w->sdl) return Rounded(96 * PixelsPerUnit(w->sdl.get()));
  return desktopChanged ? DesktopDpi() : p.dpi;
}

}  // namespace

UINT DesktopDpi() {
  switch (CurrentDesktop()) {
    case Desktop::X11: return Rounded(x11::DesktopDpi());
    case Desktop::Wayland: return Rounded(96 * WaylandScale());
    default: return 96;
  }
}

UINT SystemDpi() {
  Process& p = process();
  if (p.systemDpi) return p.systemDpi;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 96;  // nothing to read it from yet
  p.systemDpi = DesktopDpi();
  return p.systemDpi;
}

int ProcessAwareness() {
  ReadManifest();
  Process& p = process();
  // An unaware program's windows on a scaled X11 desktop are drawn off the screen. Where
  // OpenGL cannot do that, the program is shown unscaled, as an aware one is.
  if (p.awareness == kUnaware && !p.offscreenChecked && CurrentDesktop() == Desktop::X11 && SystemDpi() != 96) {
    p.offscreenChecked = true;
    if (!OffscreenDrawingWorks()) {
      std::fprintf(stderr,
                   "%s: OpenGL cannot draw off the screen here (no framebuffer objects): the program is shown "
                   "unscaled at the desktop's %u dots per inch, as a DPI-aware one\n",
                   ProgramName(), SystemDpi());
      p.awareness = kSystemAware;
    }
  }
  return p.awareness;
}

bool ProcessPerMonitorV2() {
  ReadManifest();
  return process().perMonitorV2;
}

bool DeclareAwareness(int awareness, bool perMonitorV2) {
  ReadManifest();
  Process& p = process();
  if (p.declared) return false;
  p.declared = true;
  p.awareness = awareness;
  p.perMonitorV2 = perMonitorV2;
  p.offscreenChecked = false;
  return true;
}

double ScreenScale() {
  const int awareness = ProcessAwareness();
  switch (CurrentDesktop()) {
    case Desktop::X11: return awareness == kUnaware ? SystemDpi() / 96.0 : 1;
    case Desktop::Wayland: return awareness == kUnaware ? 1 : 96.0 / SystemDpi();
    default: return 1;
  }
}

SIZE ScreenPixels() {
  if (!EnsureVideo()) return {0, 0};
  const std::vector<RECT> monitors = MonitorRects();
  if (monitors.empty()) return {0, 0};
  const RECT& m = monitors.front();
  // Wayland's monitors are in the compositor's units, which the output's scale divides.
  const double pixels = CurrentDesktop() == Desktop::Wayland ? WaylandScale() : 1;
  return {static_cast<LONG>(std::lround((m.right - m.left) * pixels)),
          static_cast<LONG>(std::lround((m.bottom - m.top) * pixels))};
}

Presentation NewPresentation() {
  Presentation p;
  p.awareness = ProcessAwareness();
  p.perMonitorV2 = p.awareness == kPerMonitorAware && ProcessPerMonitorV2();
  p.scale = ScreenScale();
  p.highDensity = p.awareness != kUnaware && CurrentDesktop() == Desktop::Wayland;
  p.dpi = p.awareness == kUnaware ? 96 : p.awareness == kSystemAware ? SystemDpi() : DesktopDpi();
  // A per-monitor-aware window is told when the desktop's setting changes.
  if (p.awareness == kPerMonitorAware && CurrentDesktop() == Desktop::X11) x11::WatchResources();
  return p;
}

int PlaceToSdl(int v, double s) { return s == 1 ? v : static_cast<int>(std::ceil(v * s - 1e-6)); }
int PlaceFromSdl(int v, double s) { return s == 1 ? v : static_cast<int>(std::floor(v / s + 1e-6)); }
int LengthToSdl(int v, double s) { return s == 1 ? v : static_cast<int>(std::lround(v * s)); }
int LengthFromSdl(int v, double s) { return s == 1 ? v : static_cast<int>(std::lround(v / s)); }

POINT ScreenToSdl(int x, int y, double s) {
  const POINT o = SystemOrigin();
  const ProgramMode& mode = CurrentProgramMode();
  if (mode.size.cx > 0 && x >= 0 && y >= 0 && x < mode.size.cx && y < mode.size.cy)
    return {PlaceToSdl(x, static_cast<double>(mode.sdl.cx) / mode.size.cx) + o.x,
            PlaceToSdl(y, static_cast<double>(mode.sdl.cy) / mode.size.cy) + o.y};
  return {PlaceToSdl(x, s) + o.x, PlaceToSdl(y, s) + o.y};
}

POINT ScreenFromSdl(int x, int y, double s) {
  const POINT o = SystemOrigin();
  x -= o.x;
  y -= o.y;
  const ProgramMode& mode = CurrentProgramMode();
  if (mode.size.cx > 0 && x >= 0 && y >= 0 && x < mode.sdl.cx && y < mode.sdl.cy)
    return {PlaceFromSdl(x, static_cast<double>(mode.sdl.cx) / mode.size.cx),
            PlaceFromSdl(y, static_cast<double>(mode.sdl.cy) / mode.size.cy)};
  return {PlaceFromSdl(x, s), PlaceFromSdl(y, s)};
}

RECT MonitorFromSdl(const RECT& m, double s) {
  const ProgramMode& mode = CurrentProgramMode();
  if (mode.size.cx > 0 && m.left == 0 && m.top == 0) return {0, 0, mode.size.cx, mode.size.cy};
  // Each edge rounded, so that monitors side by side stay side by side and the primary one is
  // as wide as GetSystemMetrics says.
  return {LengthFromSdl(m.left, s), LengthFromSdl(m.top, s), LengthFromSdl(m.right, s), LengthFromSdl(m.bottom, s)};
}

SIZE ClientSize(const Window* w) {
  const Presentation& p = w->present;
  if (p.fixedClient.cx > 0 && p.fixedClient.cy > 0) return p.fixedClient;
  int width = 0, height = 0;
  if (p.highDensity) {
    SDL_GetWindowSizeInPixels(w->sdl.get(), &width, &height);
    return {width, height};
  }
  SDL_GetWindowSize(w->sdl.get(), &width, &height);
  return {LengthFromSdl(width, p.scale), LengthFromSdl(height, p.scale)};
}

POINT ClientPoint(const Window* w, int x, int y) {
  if (!w->sdl) return {x, y};
  const SIZE client = ClientSize(w);
  int width = 0, height = 0;
  SDL_GetWindowSize(w->sdl.get(), &width, &height);
  if (width <= 0 || height <= 0 || (client.cx == width && client.cy == height)) return {x, y};
  // The picture is stretched over the whole client area: the program's pixel shown there.
  return {static_cast<LONG>(std::floor(static_cast<double>(x) * client.cx / width)),
          static_cast<LONG>(std::floor(static_cast<double>(y) * client.cy / height))};
}

bool ShownStretched(const Window* w) {
  if (!w->sdl || w->minimized) return false;
  const SIZE client = ClientSize(w);
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(w->sdl.get(), &width, &height);
  return client.cx != width || client.cy != height;
}

UINT WindowDpi(const Window* w) { return w->present.dpi; }

void NoteDpiChanges(bool desktopChanged) {
  for (HWND h : TopLevelWindows()) {
    Window* w = FindWindow(h);
    if (!w || w->present.awareness != kPerMonitorAware || !w->sdl) continue;
    const UINT before = w->present.dpi, now = CurrentWindowDpi(w, desktopChanged);
    if (now == before) continue;
    w->present.dpi = now;
    // The same top-left corner, the size in proportion to the new DPI.
    RECT r = {};
    GetWindowRect(h, &r);
    RECT suggested = {r.left, r.top, r.left + static_cast<LONG>((static_cast<long long>(r.right - r.left) * now) / before),
                      r.top + static_cast<LONG>((static_cast<long long>(r.bottom - r.top) * now) / before)};
    SendMessageA(h, WM_DPICHANGED, MAKEWPARAM(static_cast<WORD>(now), static_cast<WORD>(now)),
                 reinterpret_cast<LPARAM>(&suggested));
  }
}

}  // namespace platform
