// Mouse capture, the cursor position and the foreground window, over SDL2's global mouse
// and keyboard focus.
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {
HWND capture = 0;
}

HWND CaptureWindow() { return FindWindow(capture) ? capture : 0; }

void InputForget(HWND wnd) {
  if (capture == wnd) {
    capture = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_FALSE);
  }
}

}  // namespace platform

HWND SetCapture(HWND wnd) {
  const HWND previous = platform::CaptureWindow();
  if (!platform::FindWindow(wnd)) return previous;
  platform::capture = wnd;
  // Mouse events keep coming while the pointer is outside the window.
  SDL_CaptureMouse(SDL_TRUE);
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = platform::CaptureWindow();
  platform::capture = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_FALSE);
  if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return platform::CaptureWindow(); }

BOOL GetCursorPos(POINT* point) {
  if (!point || !SDL_WasInit(SDL_INIT_VIDEO)) return FALSE;
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  const POINT p = platform::ScreenFromSdl(x, y, platform::ScreenScale());
  point->x = p.x;
  point->y = p.y;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  if (!platform::EnsureVideo()) return FALSE;
  const POINT at = platform::ScreenToSdl(x, y, platform::ScreenScale());
  return SDL_WarpMouseGlobal(at.x, at.y) == 0 ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  SDL_Window* focus = SDL_GetKeyboardFocus();
  if (!focus) return 0;
  platform::Window* w = platform::WindowFromSdlId(SDL_GetWindowID(focus));
  return w ? w->self : 0;
}

HWND GetFocus() { return GetForegroundWindow(); }

BOOL SetForegroundWindow(HWND wnd) {
  platform::Window* top = platform::TopLevelOf(platform::FindWindow(wnd));
  if (!top) return FALSE;
  return SetWindowPos(top->self, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND SetActiveWindow(HWND wnd) {
  const HWND before = GetForegroundWindow();
  return SetForegroundWindow(wnd) ? before : 0;
}

// The keyboard goes to top-level windows only (a child window's keys reach its top-level
// window's procedure), so focusing a window activates its top-level window. As in Win32,
// where activation gives the newly active window the keyboard before SetFocus looks at who
// had it, the window returned is then the top-level window itself.
HWND SetFocus(HWND wnd) {
  if (!wnd) return GetForegroundWindow();
  platform::Window* top = platform::TopLevelOf(platform::FindWindow(wnd));
  if (!top || !SetForegroundWindow(top->self)) return 0;
  return top->self;
}

BOOL BringWindowToTop(HWND wnd) { return SetForegroundWindow(wnd); }
