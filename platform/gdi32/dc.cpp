// Device contexts. Each window has one device context, made on the first GetDC and kept
// until the window is destroyed (as with Win32's class and private DCs).
#include <GL/gl.h>

#include "platform/gdi32.h"
#include "platform/gdi32/dc_object.h"
#include "platform/opengl32/context_object.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {

DeviceContext* FindDC(HDC dc) { return Find<DeviceContext>(dc); }

void ReleaseWindowDC(Window* w) {
  if (w->dc) FreeHandle(w->dc);
  w->dc = 0;
}

namespace {

// A window is opaque, as a Win32 window is, whatever alpha the picture leaves: a Wayland
// compositor blends a window's pixels with what lies behind it (a scene that leaves alpha at
// 0 showed the desktop through), so there the alpha channel is filled with 1 before the
// picture is shown. The program's GL state is left as it was.
void MakeOpaque() {
  if (!VideoIsWayland()) return;
  GLboolean mask[4];
  GLfloat clear[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glColorMask(mask[0], mask[1], mask[2], mask[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

}  // namespace platform

HDC GetDC(HWND wnd) {
  if (wnd == 0) {
    // The screen's device context: a DC bound to no window.
    static HDC screen = 0;
    if (!platform::FindDC(screen))
      screen = platform::NewHandle(platform::Kind::DeviceContext, std::make_unique<platform::DeviceContext>());
    return screen;
  }
  platform::Window* w = platform::FindWindow(wnd);
  if (!w) return 0;
  if (!w->dc) {
    auto dc = std::make_unique<platform::DeviceContext>();
    dc->window = wnd;
    w->dc = platform::NewHandle(platform::Kind::DeviceContext, std::move(dc));
  }
  return w->dc;
}

int ReleaseDC(HWND wnd, HDC dc) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d || d->window != wnd) return 0;
  return 1;  // the window keeps its DC until it is destroyed
}

HWND WindowFromDC(HDC dc) {
  platform::DeviceContext* d = platform::FindDC(dc);
  return d ? d->window : 0;
}

BOOL SwapBuffers(HDC dc) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d) return FALSE;
  platform::Window* w = platform::FindWindow(d->window);
  if (!w || !w->sdl) return FALSE;
  // Only a window whose context is current can be swapped.
  if (platform::CurrentContextWindow() != w->sdl.get()) return FALSE;
  if (w->minimized) {
    // Nothing is shown: the stand-in's one pixel ends the frame.
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    return TRUE;
  }
  // What child windows painted goes over the picture, which is shown (stretched where it
  // is drawn at the program's size), opaque.
  platform::PresentWindow(w, platform::MakeOpaque);
  w->drawn = true;
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!platform::FindDC(dc)) return 0;
  switch (index) {
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case DESKTOPHORZRES: return platform::ScreenPixels().cx;
    case DESKTOPVERTRES: return platform::ScreenPixels().cy;
    case LOGPIXELSX:
    case LOGPIXELSY: return static_cast<int>(GetDpiForSystem());
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
  }
}
