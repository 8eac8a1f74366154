// Pixel formats. Every window drawable is made with its format, fixed when its SDL window
// is created (X11 chooses a window's visual then): 32-bit RGBA, double-buffered, 24-bit
// depth and 8-bit stencil, and that with each sample count of the driver's multisampled
// visuals. ChoosePixelFormat gives the first for any request it can serve (as Windows'
// never gives a multisampled one), and 0 only for requests no window format can meet
// (colour-index, drawing to a bitmap, GDI drawing into a double buffer); the others are
// found through WGL_ARB_pixel_format (opengl32/wgl_pixel_format.cpp). A window given a
// multisampled format is made again with its visual (user32's RemakeForPixelFormat).
#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/gdi32.h"
#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/pixelformat_table.h"
#include "platform/opengl32/context_object.h"
#include "platform/system_allocations.h"
#include "platform/user32/window_object.h"

namespace platform {

void ApplyWindowPixelFormat(int samples) {
  SDL_GL_ResetAttributes();
  if (samples > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  }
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

namespace {

// The sample counts of the driver's multisampled window visuals, fewest first: each count
// asked for is tried on a hidden window, and what its context has kept (a driver gives the
// nearest it has). Only X11's GLX gives each window a configuration of its own; SDL's EGL
// drivers (Wayland, the offscreen one) keep one for all windows, so there the plain format
// is the only one.
const std::vector<int>& MultisampleCounts() {
  static std::vector<int> counts;
  static bool found = false;
  if (found || !EnsureVideo()) return counts;
  found = true;
  const char* video = SDL_GetCurrentVideoDriver();
  const char* egl = SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
  if (!video || std::strcmp(video, "x11") != 0 || (egl && std::strcmp(egl, "1") == 0)) return counts;
  EnsureOpenGLLibrary();
  SystemAllocations driver;
  for (int asked : {2, 4, 8, 16}) {
    ApplyWindowPixelFormat(asked);
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) continue;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
      GLint buffers = 0, samples = 0;
      glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
      glGetIntegerv(GL_SAMPLES, &samples);
      if (buffers > 0 && samples > 1 && (counts.empty() || samples > counts.back())) counts.push_back(samples);
      SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
  }
  ApplyWindowPixelFormat();
  RestoreCurrent();
  return counts;
}

}  // namespace

int PixelFormatCount() { return 1 + static_cast<int>(MultisampleCounts().size()); }

int FormatSamples(int index) {
  if (index == 1) return 0;
  if (index < 1 || index > PixelFormatCount()) return -1;
  return MultisampleCounts()[index - 2];
}

bool DescribeFormat(int index, PIXELFORMATDESCRIPTOR* pfd) {
  if (index < 1 || index > PixelFormatCount() || !pfd) return false;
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
  // Format 1 is always there: setting it does not look for the driver's multisampled
  // visuals, which costs a hidden window and a context for each sample count.
  if (!d || format < 1 || (format > 1 && format > platform::PixelFormatCount())) return FALSE;
  platform::Window* w = platform::FindWindow(d->window);
  if (!w) return FALSE;
  if (w->pixelFormat) return w->pixelFormat == format ? TRUE : FALSE;  // set once per window
  const int samples = platform::FormatSamples(format);
  if (samples > 0 && !platform::RemakeForPixelFormat(w, samples)) return FALSE;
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
