// A window's picture at the program's size, presented stretched (see picture.h).
#include "platform/opengl32/picture.h"

#include <GL/glext.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/gdi32/pixelformat_table.h"
#include "platform/opengl32/context_object.h"
#include "platform/system_allocations.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

// The driver's framebuffer-object calls: OpenGL 3.0's (or ARB_framebuffer_object's, the
// same names) or EXT_framebuffer_object's with EXT_framebuffer_blit's. Looked up once,
// with the first context: every context of the process is made alike.
struct Calls {
  // Set after the first lookup even when it fails, so an unsuitable driver is probed only once.
  bool resolved = false;
  bool usable = false;
  bool packedDepthStencil = false;  // one renderbuffer holds depth and stencil
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
};

Calls calls;

bool HasExtension(const char* list, const char* name) {
  const std::size_t n = std::strlen(name);
  // Matches only a whole space-separated name. For example, "GL_EXT_framebuffer_object" does not
  // match inside "GL_EXT_framebuffer_object_x".
  for (const char* p = list ? std::strstr(list, name) : nullptr; p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

template <class F>
bool Get(F* f, const char* name, const char* suffix) {
  char full[64];
  // The core or ARB name has an empty suffix, and the EXT name appends "EXT".
  std::snprintf(full, sizeof full, "%s%s", name, suffix);
  *f = reinterpret_cast<F>(SDL_GL_GetProcAddress(full));
  return *f != nullptr;
}

// With a context current.
void Resolve() {
  if (calls.resolved) return;
  calls.resolved = true;
  int major = 0;
  // Reads only the leading major number. For example, "2.1 ..." gives 2.
  if (const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION))) std::sscanf(v, "%d", &major);
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const char* suffix = nullptr;
  if (major >= 3 || HasExtension(extensions, "GL_ARB_framebuffer_object")) {
    suffix = "";
    // Core and ARB framebuffer objects accept GL_DEPTH24_STENCIL8. The EXT path has it only with
    // packed_depth_stencil; otherwise the picture gets depth without stencil.
    calls.packedDepthStencil = true;
  } else if (HasExtension(extensions, "GL_EXT_framebuffer_object") &&
             HasExtension(extensions, "GL_EXT_framebuffer_blit")) {
    suffix = "EXT";
    calls.packedDepthStencil = HasExtension(extensions, "GL_EXT_packed_depth_stencil");
  } else {
    return;
  }
  // The && chain stops at the first call the driver lacks, leaving usable false.
  calls.usable = Get(&calls.genFramebuffers, "glGenFramebuffers", suffix) &&
                 Get(&calls.bindFramebuffer, "glBindFramebuffer", suffix) &&
                 Get(&calls.genRenderbuffers, "glGenRenderbuffers", suffix) &&
                 Get(&calls.bindRenderbuffer, "glBindRenderbuffer", suffix) &&
                 Get(&calls.renderbufferStorage, "glRenderbufferStorage", suffix) &&
                 Get(&calls.framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix) &&
                 Get(&calls.checkFramebufferStatus, "glCheckFramebufferStatus", suffix) &&
                 Get(&calls.blitFramebuffer, "glBlitFramebuffer", suffix) &&
                 Get(&calls.deleteFramebuffers, "glDeleteFramebuffers", suffix) &&
                 Get(&calls.deleteRenderbuffers, "glDeleteRenderbuffers", suffix);
}

// The framebuffers bound for drawing and for reading.
struct Bindings {
  GLint draw = 0, read = 0;
};
Bindings BoundNow() {
  Bindings b;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &b.draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &b.read);
  return b;
}

// Gives the picture's renderbuffers the size `width` x `height`, keeping the renderbuffer
// binding as it was.
void Store(const Picture& p, int width, int height) {
  GLint before = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &before);
  calls.bindRenderbuffer(GL_RENDERBUFFER, p.color);
  calls.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  calls.bindRenderbuffer(GL_RENDERBUFFER, p.depthStencil);
  // Storage is given before the attachments in Make; a later resize replaces it, leaving undefined
  // contents.
  calls.renderbufferStorage(GL_RENDERBUFFER, calls.packedDepthStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
                            width, height);
  calls.bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(before));
}

void Release(Picture& p) {
  if (p.framebuffer) calls.deleteFramebuffers(1, &p.framebuffer);
  if (p.color) calls.deleteRenderbuffers(1, &p.color);
  if (p.depthStencil) calls.deleteRenderbuffers(1, &p.depthStencil);
  // Resets every field, including bound and viewportSet, so a later Make starts fresh.
  p = Picture{};
}

// Makes the picture's framebuffer at `width` x `height`, the bindings kept; false (nothing
// made) where the driver cannot.
bool Make(Picture& p, int width, int height) {
  Resolve();
  if (!calls.usable) return false;
  calls.genFramebuffers(1, &p.framebuffer);
  calls.genRenderbuffers(1, &p.color);
  calls.genRenderbuffers(1, &p.depthStencil);
  Store(p, width, height);
  // The program's bindings are read after Store, which restores the renderbuffer binding, and are
  // put back below, so making the picture changes no binding the program sees.
  const Bindings before = BoundNow();
  calls.bindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
  calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p.color);
  calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p.depthStencil);
  if (calls.packedDepthStencil)
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.depthStencil);
  const bool complete = calls.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(before.draw));
  calls.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(before.read));
  if (!complete) {
    Release(p);
    return false;
  }
  p.width = width;
  p.height = height;
  return true;
}

// Binds, for drawing and for reading, where the window's framebuffer is bound now (0, or the
// picture), `target` instead: the program's own framebuffers stay bound.
void StandFor(const Picture& p, GLuint target) {
  const Bindings now = BoundNow();
  // Only a binding that currently means the window, 0 or the picture, is swapped, and a binding
  // already on target is left alone.
  const auto windows = [&](GLint bound) { return bound == 0 || static_cast<GLuint>(bound) == p.framebuffer; };
  if (windows(now.draw) && static_cast<GLuint>(now.draw) != target) calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  if (windows(now.read) && static_cast<GLuint>(now.read) != target) calls.bindFramebuffer(GL_READ_FRAMEBUFFER, target);
}

// The real glBindFramebuffer and glBindFramebufferEXT, and the program's, which take 0 for
// the window's framebuffer.
PFNGLBINDFRAMEBUFFERPROC realBind = nullptr;
PFNGLBINDFRAMEBUFFERPROC realBindExt = nullptr;

GLuint WindowFramebuffer(GLuint framebuffer) {
  if (framebuffer != 0) return framebuffer;
  const Picture* p = CurrentPicture();
  // While the picture stands for the window, a program's bind of 0 is redirected to it.
  return p && p->bound ? p->framebuffer : 0;
}

void APIENTRY ProgramBindFramebuffer(GLenum target, GLuint framebuffer) {
  if (realBind) realBind(target, WindowFramebuffer(framebuffer));
}

void APIENTRY ProgramBindFramebufferExt(GLenum target, GLuint framebuffer) {
  if (realBindExt) realBindExt(target, WindowFramebuffer(framebuffer));
}

}  // namespace

void FollowPicture(Picture& p, const Window* w, bool fresh) {
  const bool wanted = w && ShownStretched(w);
  if (!wanted) {
    // Where the picture was bound, the window's own framebuffer takes its place again.
    if (p.bound) StandFor(p, 0);
    p.bound = false;
    return;
  }
  const SIZE size = ClientSize(w);
  SystemAllocations driver;
  if (!p.framebuffer) {
    if (!Make(p, size.cx, size.cy)) {
      // The message is printed once per process. The picture stays unbound, so drawing goes
      // straight to the window at its own size.
      static bool told = false;
      if (!told)
        std::fprintf(stderr, "%s: OpenGL cannot draw the window's picture off the screen: it is shown unscaled\n",
                     ProgramName());
      told = true;
      return;
    }
  } else if (p.width != size.cx || p.height != size.cy) {
    // A client-area resize reallocates storage at the new size; the framebuffer object is kept.
    Store(p, size.cx, size.cy);
    p.width = size.cx;
    p.height = size.cy;
  }
  if (!p.bound) StandFor(p, p.framebuffer);
  p.bound = true;
  // Viewport and scissor are set to the picture's size at most once per picture, and only when the
  // caller passes fresh.
  if (fresh && !p.viewportSet) {
    glViewport(0, 0, p.width, p.height);
    glScissor(0, 0, p.width, p.height);
    p.viewportSet = true;
  }
}

void PresentWindow(Window* w, void (*finish)()) {
  SDL_Window* sdl = w->sdl.get();
  const Picture* p = CurrentPicture();
  // Without a bound picture, child windows compose directly onto the window's framebuffer before
  // the swap.
  if (!p || !p->bound) {
    ComposeChildWindows(w);  // what child windows painted goes over the picture
    if (finish) finish();
    SDL_GL_SwapWindow(sdl);
    return;
  }
  const Bindings before = BoundNow();
  const GLuint picture = p->framebuffer;
  // Drawing goes to the picture, so child windows compose onto it and are stretched with it.
  if (static_cast<GLuint>(before.draw) != picture) calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
  ComposeChildWindows(w);

  // The whole picture over the whole window. A blit passes no per-fragment operation but
  // the scissor test. Whole multiples are shown as blocks of pixels, other factors smoothed.
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(sdl, &width, &height);
  // A single whole factor on both axes scales with GL_NEAREST. For example, 640x480 into 1280x960
  // is ×2 on both axes, while into 1280x720 the factors differ and GL_LINEAR is used.
  const bool whole = width % p->width == 0 && height % p->height == 0 && width / p->width == height / p->height;
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // Scissor is turned off because the blit honours it and could clip the stretched copy. It is
  // restored afterwards.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  calls.bindFramebuffer(GL_READ_FRAMEBUFFER, picture);
  calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  calls.blitFramebuffer(0, 0, p->width, p->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                        whole ? GL_NEAREST : GL_LINEAR);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (finish) finish();
  SDL_GL_SwapWindow(sdl);

  // The program's bindings again, the picture where the window's framebuffer was.
  const auto back = [picture](GLint bound) { return bound == 0 ? picture : static_cast<GLuint>(bound); };
  // A binding that was 0 goes back to the picture, because for the program the picture is the
  // window.
  calls.bindFramebuffer(GL_DRAW_FRAMEBUFFER, back(before.draw));
  calls.bindFramebuffer(GL_READ_FRAMEBUFFER, back(before.read));
}

bool OffscreenDrawingWorks() {
  // Holds -1 until the first answer, then 1 or 0.
  static int works = -1;
  if (works >= 0) return works == 1;
  works = 1;
  EnsureOpenGLLibrary();
  SDL_Window* standIn = StandInWindow();
  if (!standIn) return true;
  SystemAllocations driver;
  RequestWglContext();
  SDL_GLContext context = SDL_GL_CreateContext(standIn);
  if (!context) return true;
  Picture p;
  if (Make(p, 16, 16)) Release(p);
  else works = 0;
  SDL_GL_DeleteContext(context);
  // Creating the test context made it current, so the program's current context is put back.
  RestoreCurrent();
  return works == 1;
}

void* PictureProcAddress(const char* name) {
  if (std::strcmp(name, "glBindFramebuffer") == 0) {
    // The driver's call is looked up once and wrapped. Null is returned where the driver lacks it,
    // and null for every other name.
    if (!realBind) realBind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress(name));
    return realBind ? reinterpret_cast<void*>(&ProgramBindFramebuffer) : nullptr;
  }
  if (std::strcmp(name, "glBindFramebufferEXT") == 0) {
    if (!realBindExt) realBindExt = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress(name));
    return realBindExt ? reinterpret_cast<void*>(&ProgramBindFramebufferExt) : nullptr;
  }
  return nullptr;
}

}  // namespace platform
