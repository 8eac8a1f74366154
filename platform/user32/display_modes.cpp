// Display modes as a program sees them. The real screen's mode is never changed: a mode the
// program sets is the primary monitor's size to it (scale.h's ProgramMode), and its
// full-screen window's picture, drawn at that size, is shown stretched over the monitor
// (FitFullScreen, opengl32/picture.h), as Windows shows a program's mode on today's
// monitors. The list is the monitor's own size and the common smaller ones, each at 8, 16
// and 32 bits a pixel (Windows and Wine keep offering the depths old programs ask for).
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/opengl32/picture.h"
#include "platform/user32.h"
#include "platform/user32/child_windows.h"
#include "platform/user32/scale.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

ProgramMode& mode_in_force() {
  static ProgramMode mode;
  return mode;
}

struct Mode {
  DWORD width, height, bits;
};

constexpr SIZE kCommonSizes[] = {{640, 480},   {720, 480},   {720, 576},   {800, 600},   {1024, 768},  {1152, 864},
                                 {1280, 720},  {1280, 768},  {1280, 800},  {1280, 960},  {1280, 1024}, {1360, 768},
                                 {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080},
                                 {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160}};
constexpr DWORD kDepths[] = {8, 16, 32};

// The primary monitor in SDL's units, and its size in the program's (its own mode).
bool PrimaryMonitor(SIZE* sdl, SIZE* own) {
  if (!EnsureVideo()) return false;
  const std::vector<RECT> monitors = MonitorRects();
  if (monitors.empty()) return false;
  const RECT& m = monitors.front();
  const double s = ScreenScale();
  *sdl = {m.right - m.left, m.bottom - m.top};
  *own = {LengthFromSdl(sdl->cx, s), LengthFromSdl(sdl->cy, s)};
  return own->cx > 0 && own->cy > 0;
}

// The primary monitor's refresh rate (60 where SDL does not know it).
DWORD RefreshRate() {
  const POINT o = SystemOrigin();
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    SDL_DisplayMode dm;
    if (SDL_GetDisplayBounds(i, &b) == 0 && b.x == o.x && b.y == o.y && SDL_GetDesktopDisplayMode(i, &dm) == 0 &&
        dm.refresh_rate > 0)
      return static_cast<DWORD>(dm.refresh_rate);
  }
  return 60;
}

// Mode `index` of the list of a monitor of size `own`, false past its end. Sizes other than
// the monitor's are offered only where OpenGL can draw a picture off the screen to stretch.
bool ListedMode(SIZE own, DWORD index, Mode* mode) {
  std::vector<SIZE> sizes;
  if (OffscreenDrawingWorks())
    for (const SIZE& s : kCommonSizes)
      if (s.cx <= own.cx && s.cy <= own.cy && (s.cx != own.cx || s.cy != own.cy)) sizes.push_back(s);
  sizes.push_back(own);
  std::stable_sort(sizes.begin(), sizes.end(),
                   [](const SIZE& a, const SIZE& b) { return a.cx != b.cx ? a.cx < b.cx : a.cy < b.cy; });
  const std::size_t depths = sizeof kDepths / sizeof kDepths[0];
  if (index >= sizes.size() * depths) return false;
  const SIZE& s = sizes[index / depths];
  *mode = {static_cast<DWORD>(s.cx), static_cast<DWORD>(s.cy), kDepths[index % depths]};
  return true;
}

bool IsPrimaryName(LPCSTR name) {
  return !name || !*name || std::strcmp(name, "\\\\.\\DISPLAY1") == 0;
}

// Fills `devMode` with `mode` as EnumDisplaySettings does, writing no further than the
// record's dmSize says it reaches (the whole record for a dmSize of 0 or beyond it).
void Describe(const Mode& mode, DWORD frequency, DEVMODEA* devMode) {
  DEVMODEA d;
  std::memset(&d, 0, sizeof d);
  std::strcpy(reinterpret_cast<char*>(d.dmDeviceName), "\\\\.\\DISPLAY1");
  d.dmSpecVersion = DM_SPECVERSION;
  d.dmSize = sizeof d;
  d.dmFields = DM_POSITION | DM_DISPLAYORIENTATION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT |
               DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY | DM_DISPLAYFIXEDOUTPUT;
  d.dmBitsPerPel = mode.bits;
  d.dmPelsWidth = mode.width;
  d.dmPelsHeight = mode.height;
  d.dmDisplayFrequency = frequency;
  const std::size_t reach = devMode->dmSize >= offsetof(DEVMODEA, dmICMMethod) && devMode->dmSize < sizeof d
                                ? devMode->dmSize
                                : sizeof d;
  d.dmSize = static_cast<WORD>(reach);
  std::memcpy(devMode, &d, reach);
}

constexpr DWORD kKnownFlags = CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN | CDS_GLOBAL | CDS_SET_PRIMARY |
                              CDS_VIDEOPARAMETERS | CDS_ENABLE_UNSAFE_MODES | CDS_DISABLE_UNSAFE_MODES | CDS_RESET |
                              CDS_RESET_EX | CDS_NORESET;

// After the mode changed: each shown top-level window is full screen where it covers the
// primary monitor as the program now sees it, and back at its rectangle where it no longer
// does; each learns its new size and place, then that the display changed.
void FollowModeChange() {
  const std::vector<HWND> tops = TopLevelWindows();
  for (HWND h : tops) {
    Window* w = FindWindow(h);
    if (!w || !w->sdl || !w->visible) continue;
    const RECT r = w->rect;
    MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    if ((w = FindWindow(h))) NoteClientSize(w);
    if ((w = FindWindow(h))) NoteClientPlace(w);
  }
  const ProgramMode& mode = mode_in_force();
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  for (HWND h : tops)
    if (FindWindow(h))
      SendMessageA(h, WM_DISPLAYCHANGE, mode.bitsPerPel, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
}

}  // namespace

const ProgramMode& CurrentProgramMode() { return mode_in_force(); }

}  // namespace platform

using platform::CurrentProgramMode;

BOOL EnumDisplaySettingsExA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode, DWORD) {
  SIZE sdl, own;
  if (!devMode || !platform::IsPrimaryName(deviceName) || !platform::PrimaryMonitor(&sdl, &own)) return FALSE;
  platform::Mode mode = {static_cast<DWORD>(own.cx), static_cast<DWORD>(own.cy), 32};
  if (modeNum == ENUM_CURRENT_SETTINGS) {
    const platform::ProgramMode& now = CurrentProgramMode();
    if (now.size.cx > 0) mode = {static_cast<DWORD>(now.size.cx), static_cast<DWORD>(now.size.cy), now.bitsPerPel};
  } else if (modeNum != ENUM_REGISTRY_SETTINGS && !platform::ListedMode(own, modeNum, &mode)) {
    return FALSE;
  }
  platform::Describe(mode, platform::RefreshRate(), devMode);
  return TRUE;
}

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode) {
  return EnumDisplaySettingsExA(deviceName, modeNum, devMode, 0);
}

LONG ChangeDisplaySettingsExA(LPCSTR deviceName, DEVMODEA* devMode, HWND, DWORD flags, LPVOID) {
  if (flags & ~platform::kKnownFlags) return DISP_CHANGE_BADFLAGS;
  if (!platform::IsPrimaryName(deviceName)) return DISP_CHANGE_BADPARAM;
  SIZE sdl, own;
  if (!platform::PrimaryMonitor(&sdl, &own)) return DISP_CHANGE_FAILED;
  platform::ProgramMode& now = platform::mode_in_force();
  // The mode asked for: the fields dmFields names, the others as they are now; NULL is the
  // monitor's own.
  platform::Mode wanted = {static_cast<DWORD>(own.cx), static_cast<DWORD>(own.cy), 32};
  if (devMode) {
    if (devMode->dmSize < offsetof(DEVMODEA, dmICMMethod)) return DISP_CHANGE_BADMODE;
    if (now.size.cx > 0) wanted = {static_cast<DWORD>(now.size.cx), static_cast<DWORD>(now.size.cy), now.bitsPerPel};
    if (devMode->dmFields & DM_PELSWIDTH) wanted.width = devMode->dmPelsWidth;
    if (devMode->dmFields & DM_PELSHEIGHT) wanted.height = devMode->dmPelsHeight;
    if (devMode->dmFields & DM_BITSPERPEL) wanted.bits = devMode->dmBitsPerPel;
    // 0 and 1 mean the hardware's default rate.
    if ((devMode->dmFields & DM_DISPLAYFREQUENCY) && devMode->dmDisplayFrequency > 1 &&
        devMode->dmDisplayFrequency != platform::RefreshRate())
      return DISP_CHANGE_BADMODE;
    bool listed = false;
    platform::Mode m;
    for (DWORD i = 0; !listed && platform::ListedMode(own, i, &m); ++i)
      listed = m.width == wanted.width && m.height == wanted.height && m.bits == wanted.bits;
    if (!listed) return DISP_CHANGE_BADMODE;
  }
  // CDS_TEST only asks; CDS_NORESET would only write the registry, which the layer has not.
  if (flags & (CDS_TEST | CDS_NORESET)) return DISP_CHANGE_SUCCESSFUL;
  platform::ProgramMode next;
  if (wanted.width != static_cast<DWORD>(own.cx) || wanted.height != static_cast<DWORD>(own.cy) || wanted.bits != 32) {
    next.size = {static_cast<LONG>(wanted.width), static_cast<LONG>(wanted.height)};
    next.sdl = sdl;
    next.bitsPerPel = wanted.bits;
  }
  const bool changed = next.size.cx != now.size.cx || next.size.cy != now.size.cy || next.bitsPerPel != now.bitsPerPel ||
                       next.sdl.cx != now.sdl.cx || next.sdl.cy != now.sdl.cy;
  now = next;
  if (changed) platform::FollowModeChange();
  return DISP_CHANGE_SUCCESSFUL;
}

LONG ChangeDisplaySettingsA(DEVMODEA* devMode, DWORD flags) {
  return ChangeDisplaySettingsExA(nullptr, devMode, nullptr, flags, nullptr);
}
