// WGL over SDL2: rendering contexts on a window's drawable, made current on the calling
// thread, and extension entry points.
#include "platform/opengl32.h"

#include <cstdio>

#include "platform/gdi32.h"
#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/pixelformat_table.h"
#include "platform/opengl32/context_object.h"
#include "platform/system_allocations.h"

namespace platform {
namespace {

HGLRC current_rc = 0;
HDC current_dc = 0;
SDL_Window* current_window = nullptr;

}  // namespace

GLContext::~GLContext() {
  SystemAllocations driver;
  if (context) SDL_GL_DeleteContext(context);
}

SDL_Window* CurrentContextWindow() { return current_window; }

}  // namespace platform

HGLRC wglCreateContext(HDC dc) {
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!d) return 0;
  platform::Window* w = platform::FindWindow(d->window);
  if (!w || !w->sdl || !w->pixelFormat) return 0;  // a window DC with its pixel format set
  if (!(SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_OPENGL)) {
    std::fprintf(stderr, "%s: no OpenGL rendering context: %s\n", platform::ProgramName(), w->noOpenGL.c_str());
    return 0;
  }
  platform::RequestWglContext();
  platform::SystemAllocations driver;
  SDL_GLContext ctx = SDL_GL_CreateContext(w->sdl.get());
  if (!ctx) {
    std::fprintf(stderr, "%s: no OpenGL rendering context: %s\n", platform::ProgramName(), SDL_GetError());
    return 0;
  }
  // SDL makes the new context current; WGL does not, so restore what was current.
  if (platform::current_rc) {
    auto* cur = platform::Find<platform::GLContext>(platform::current_rc);
    SDL_GL_MakeCurrent(platform::current_window, cur ? cur->context : nullptr);
  } else {
    SDL_GL_MakeCurrent(w->sdl.get(), nullptr);
  }
  auto object = std::make_unique<platform::GLContext>();
  object->context = ctx;
  object->sdl = w->sdl;
  return platform::NewHandle(platform::Kind::GLContext, std::move(object));
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  platform::SystemAllocations driver;
  if (rc == 0) {
    // Releasing the current context works even when the window is already gone.
    if (platform::current_window) SDL_GL_MakeCurrent(platform::current_window, nullptr);
    platform::current_rc = 0;
    platform::current_dc = 0;
    platform::current_window = nullptr;
    return TRUE;
  }
  auto* ctx = platform::Find<platform::GLContext>(rc);
  platform::DeviceContext* d = platform::FindDC(dc);
  if (!ctx || !d) return FALSE;
  platform::Window* w = platform::FindWindow(d->window);
  if (!w || w->sdl != ctx->sdl) return FALSE;  // a context draws on the window it was made for
  if (SDL_GL_MakeCurrent(w->sdl.get(), ctx->context) != 0) return FALSE;
  platform::current_rc = rc;
  platform::current_dc = dc;
  platform::current_window = w->sdl.get();
  return TRUE;
}

BOOL wglDeleteContext(HGLRC rc) {
  if (!platform::Find<platform::GLContext>(rc)) return FALSE;
  if (rc == platform::current_rc) wglMakeCurrent(0, 0);
  platform::FreeHandle(rc);
  return TRUE;
}

HGLRC wglGetCurrentContext() { return platform::current_rc; }
HDC wglGetCurrentDC() { return platform::current_dc; }

void* wglGetProcAddress(LPCSTR name) {
  if (!name || !platform::current_rc) return nullptr;
  return SDL_GL_GetProcAddress(name);
}
