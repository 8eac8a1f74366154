// WGL over SDL2: rendering contexts on a window's drawable, made current on the calling
// thread, and extension entry points.
#include "platform/opengl32.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi32.h"
#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/pixelformat_table.h"
#include "platform/opengl32/context_object.h"
#include "platform/opengl32/wgl_pixel_format.h"
#include "platform/system_allocations.h"

namespace platform {
namespace {

HGLRC current_rc = 0;
HDC current_dc = 0;
SDL_Window* current_window = nullptr;

// What a context current on window `w` draws on now.
SDL_Window* Drawable(const Window* w) {
  if (w->minimized)
    if (SDL_Window* standIn = StandInWindow()) return standIn;
  return w->sdl.get();
}

// Makes `ctx` current on what window `w` draws on now, and its picture follow the window;
// where the stand-in will not take it, on the window itself (its frames then cost what a
// shown one does, and nothing else changes). SDL's result.
int MakeCurrentOn(const Window* w, GLContext* ctx) {
  int made = SDL_GL_MakeCurrent(Drawable(w), ctx->context);
  if (made != 0 && w->minimized) made = SDL_GL_MakeCurrent(w->sdl.get(), ctx->context);
  if (made == 0) {
    FollowPicture(ctx->picture, w, !ctx->everCurrent);
    ctx->everCurrent = true;
  }
  return made;
}

}  // namespace

// Where a minimized window's context draws: a 1 x 1 window of the one pixel format, never
// shown. A minimized window has no client area, so its frames cost next to nothing on
// Windows; drawing them into the whole unseen window would cost a shown frame's work.
// Made the first time it is needed; it lasts as long as the video subsystem.
SDL_Window* StandInWindow() {
  static SDL_Window* standIn = nullptr;
  if (!standIn) {
    SystemAllocations driver;
    ApplyWindowPixelFormat();
    standIn = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  }
  return standIn;
}

void FollowDrawable(Window* w) {
  if (!current_rc || !w->sdl || current_window != w->sdl.get()) return;
  auto* ctx = Find<GLContext>(current_rc);
  if (!ctx) return;
  SystemAllocations driver;
  MakeCurrentOn(w, ctx);
}

void RestoreCurrent() {
  auto* cur = Find<GLContext>(current_rc);
  const Window* w = FindWindow(WindowFromDC(current_dc));
  if (cur && w && w->sdl.get() == current_window) MakeCurrentOn(w, cur);
  else SDL_GL_MakeCurrent(current_window, cur ? cur->context : nullptr);
}

Picture* CurrentPicture() {
  auto* cur = Find<GLContext>(current_rc);
  return cur ? &cur->picture : nullptr;
}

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
  // GLX chooses the context's configuration from SDL's attributes: a multisampled window's
  // must ask for its samples.
  if (const int samples = platform::FormatSamples(w->pixelFormat); samples > 0) platform::ApplyWindowPixelFormat(samples);
  platform::RequestWglContext();
  platform::SystemAllocations driver;
  SDL_GLContext ctx = SDL_GL_CreateContext(w->sdl.get());
  if (!ctx) {
    std::fprintf(stderr, "%s: no OpenGL rendering context: %s\n", platform::ProgramName(), SDL_GetError());
    return 0;
  }
  // SDL makes the new context current; WGL does not, so restore what was current.
  if (platform::current_rc) {
    platform::RestoreCurrent();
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
  if (platform::MakeCurrentOn(w, ctx) != 0) return FALSE;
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

namespace platform {
namespace {

// The WGL extensions the layer itself provides.
constexpr char kWglExtensions[] =
    "WGL_ARB_extensions_string WGL_ARB_multisample WGL_ARB_pixel_format WGL_EXT_extensions_string "
    "WGL_EXT_swap_control";

const char* WglGetExtensionsStringEXT() { return kWglExtensions; }
const char* WglGetExtensionsStringARB(HDC) { return kWglExtensions; }
// Buffer swaps wait for `interval` display refreshes (0: none); FALSE where the display
// cannot pace them.
BOOL WglSwapIntervalEXT(int interval) {
  if (interval < 0 || !current_rc) return FALSE;
  return SDL_GL_SetSwapInterval(interval) == 0 ? TRUE : FALSE;
}
int WglGetSwapIntervalEXT() { return current_rc ? SDL_GL_GetSwapInterval() : 0; }

}  // namespace
}  // namespace platform

PROC wglGetProcAddress(LPCSTR name) {
  if (!name || !platform::current_rc) return nullptr;
  // WGL's own entry points are the layer's: those it has, and none other (the GL library
  // would give an address for any name, which crashes when called).
  if (std::strncmp(name, "wgl", 3) == 0) {
    // Each address goes through void (*)(), the type any function pointer converts to
    // and from unchanged.
    struct Entry {
      const char* name;
      void (*address)();
    };
    static const Entry kEntries[] = {
        {"wglGetExtensionsStringEXT", reinterpret_cast<void (*)()>(&platform::WglGetExtensionsStringEXT)},
        {"wglGetExtensionsStringARB", reinterpret_cast<void (*)()>(&platform::WglGetExtensionsStringARB)},
        {"wglSwapIntervalEXT", reinterpret_cast<void (*)()>(&platform::WglSwapIntervalEXT)},
        {"wglGetSwapIntervalEXT", reinterpret_cast<void (*)()>(&platform::WglGetSwapIntervalEXT)},
        {"wglGetPixelFormatAttribivARB", reinterpret_cast<void (*)()>(&platform::WglGetPixelFormatAttribivARB)},
        {"wglGetPixelFormatAttribfvARB", reinterpret_cast<void (*)()>(&platform::WglGetPixelFormatAttribfvARB)},
        {"wglChoosePixelFormatARB", reinterpret_cast<void (*)()>(&platform::WglChoosePixelFormatARB)},
    };
    for (const Entry& e : kEntries)
      if (std::strcmp(e.name, name) == 0) return reinterpret_cast<PROC>(e.address);
    return nullptr;
  }
  if (void* picture = platform::PictureProcAddress(name)) return reinterpret_cast<PROC>(picture);
  return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}
