// Pixel formats. Every window drawable is made with one format, fixed when its SDL window
// is created (X11 chooses a window's visual then): 32-bit RGBA, double-buffered, 24-bit
// depth and 8-bit stencil. That is the one format the layer offers; ChoosePixelFormat
// gives it for any request it can serve, and 0 only for requests no window format can
// meet (colour-index, drawing to a bitmap, GDI drawing into a double buffer).
#include <SDL.h>

#include <cstring>

#include "platform/gdi32.h"
#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/pixelformat_table.h"
#include "platform/user32/window_object.h"

namespace platform {

void ApplyWindowPixelFormat() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  RequestWglContext();
}

void RequestWglContext() {
  // As WGL gives a context: OpenGL 1.0 or any later version the driver has, compatibility
  // profile where it has profiles. (Asked for nothing, SDL asks for 2.1, which a driver of
  // OpenGL 1.1 to 2.0 refuses.)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

int PixelFormatCount() { return 1; }

bool DescribeFormat(int index, PIXELFORMATDESCRIPTOR* pfd) {
  if (index != 1 || !pfd) return false;
  std::memset(pfd, 0, sizeof *pfd);
  pfd->nSize = sizeof *pfd;
  pfd->nVersion = 1;
  pfd->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd->iPixelType = PFD_TYPE_RGBA;
  pfd->cColorBits = 32;
  pfd->cRedBits = 8;
  pfd->cRedShift = 16;
  pfd->cGreenBits = 8;
  pfd->cGreenShift = 8;
  pfd->cBlueBits = 8;
  pfd->cBlueShift = 0;
  pfd->cAlphaBits = 8;
  pfd->cAlphaShift = 24;
  pfd->cDepthBits = 24;
  pfd->cStencilBits = 8;
  pfd->iLayerType = PFD_MAIN_PLANE;
  return true;
}

}  // namespace platform

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
  if (!platform::FindDC(dc) || !pfd) return 0;
  if (pfd->iPixelType != PFD_TYPE_RGBA) return 0;
  if (pfd->dwFlags & PFD_DRAW_TO_BITMAP) return 0;
  if ((pfd->dwFlags & PFD_SUPPORT_GDI) && (pfd->dwFlags & PFD_DOUBLEBUFFER)) return 0;
  // Everything else (bit counts, stereo, accumulation, auxiliary buffers, layers) is
  // matched as closely as the one format allows.
  return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* /*pfd*/) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d || format < 1 || format > platform::PixelFormatCount()) return FALSE;
  platform::Window* w = platform::FindWindow(d->window);
  if (!w) return FALSE;
  if (w->pixelFormat) return w->pixelFormat == format ? TRUE : FALSE;  // set once per window
  w->pixelFormat = format;
  return TRUE;
}

int GetPixelFormat(HDC dc) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d) return 0;
  platform::Window* w = platform::FindWindow(d->window);
  return w ? w->pixelFormat : 0;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* pfd) {
  if (!platform::FindDC(dc)) return 0;
  if (pfd) {
    if (bytes < sizeof *pfd || !platform::DescribeFormat(format, pfd)) return 0;
  }
  return platform::PixelFormatCount();
}
