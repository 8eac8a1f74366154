// Child windows on screen. Child windows have no drawable of their own: what they paint
// is kept in their backing pixels, and just before a top-level window's buffers are swapped
// those pixels are drawn over the finished GL picture, topmost child last, with each
// child's region as its shape (the backing's alpha, kept by the alpha test). Every piece
// of GL state this touches is saved first and restored after, so the application's next
// frame starts from exactly the state it left.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/user32/window_object.h"

namespace platform {
namespace {

using WindowPosProc = void (*)(GLint, GLint);
using UseProgramProc = void (*)(GLuint);
using BindBufferProc = void (*)(GLenum, GLuint);

constexpr GLenum kCurrentProgram = 0x8B8D;            // GL_CURRENT_PROGRAM
constexpr GLenum kPixelUnpackBuffer = 0x88EC;         // GL_PIXEL_UNPACK_BUFFER
constexpr GLenum kPixelUnpackBufferBinding = 0x88EF;  // GL_PIXEL_UNPACK_BUFFER_BINDING

bool AnythingToShow(const Window* w) {
  for (HWND h : w->children) {
    const Window* c = FindWindow(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    if (c->extra.painted || AnythingToShow(c)) return true;
  }
  return false;
}

struct Clip {
  int left, top, right, bottom;  // top-level client pixels
};

// The GL entry points used here beyond OpenGL 1.1, where the context has them.
struct Entries {
  WindowPosProc windowPos = nullptr;  // 1.4, or ARB/MESA_window_pos
  UseProgramProc useProgram = nullptr;  // 2.0
  BindBufferProc bindBuffer = nullptr;  // 2.1 (pixel unpack buffers)
};

bool HasExtension(const char* list, const char* name) {
  const std::size_t n = std::strlen(name);
  for (const char* p = list ? std::strstr(list, name) : nullptr; p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

Entries Resolve() {
  Entries e;
  int major = 0, minor = 0;
  if (const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION))) std::sscanf(v, "%d.%d", &major, &minor);
  const int version = major * 10 + minor;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  if (version >= 14) e.windowPos = reinterpret_cast<WindowPosProc>(get("glWindowPos2i"));
  else if (HasExtension(extensions, "GL_ARB_window_pos")) e.windowPos = reinterpret_cast<WindowPosProc>(get("glWindowPos2iARB"));
  else if (HasExtension(extensions, "GL_MESA_window_pos")) e.windowPos = reinterpret_cast<WindowPosProc>(get("glWindowPos2iMESA"));
  if (version >= 20) e.useProgram = reinterpret_cast<UseProgramProc>(get("glUseProgram"));
  if (version >= 21) e.bindBuffer = reinterpret_cast<BindBufferProc>(get("glBindBuffer"));
  return e;
}

// Puts the raster position at window pixel (x, y). Without glWindowPos (OpenGL 1.1 to 1.3)
// a valid position is set at the origin through the identity-and-ortho matrices set up by
// the caller, and moved from there by an empty bitmap, which may take it outside the window.
void RasterAt(const Entries& gl, int x, int y) {
  if (gl.windowPos) {
    gl.windowPos(x, y);
    return;
  }
  glRasterPos2i(0, 0);
  glBitmap(0, 0, 0, 0, static_cast<GLfloat>(x), static_cast<GLfloat>(y), nullptr);
}

void DrawChildren(Window* w, int ox, int oy, Clip clip, int drawableHeight, const Entries& gl) {
  for (HWND h : w->children) {  // oldest first: later children lie on top
    Window* c = FindWindow(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    const int x = ox + c->rect.left, y = oy + c->rect.top;
    const Clip mine = {std::max(clip.left, x), std::max(clip.top, y),
                       std::min(clip.right, x + static_cast<int>(c->rect.right - c->rect.left)),
                       std::min(clip.bottom, y + static_cast<int>(c->rect.bottom - c->rect.top))};
    if (mine.right <= mine.left || mine.bottom <= mine.top) continue;
    ChildState& s = c->extra;
    if (s.painted && !s.pixels.empty()) {
      glScissor(mine.left, drawableHeight - mine.bottom, mine.right - mine.left, mine.bottom - mine.top);
      // Rows are stored top first and drawn downwards from the child's top edge.
      RasterAt(gl, x, drawableHeight - y);
      glDrawPixels(s.width, s.height, GL_BGRA, GL_UNSIGNED_BYTE, s.pixels.data());
    }
    DrawChildren(c, x, y, mine, drawableHeight, gl);
  }
}

}  // namespace

void ComposeChildWindows(Window* top) {
  if (!top || !top->sdl || !AnythingToShow(top)) return;
  // The context's version does not change: its entry points are looked up once.
  static const Entries gl = Resolve();

  // A full attribute or matrix stack would make the pushes fail: leave the children out of
  // this frame.
  GLint depth = 0, most = 0, clientDepth = 0, clientMost = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
  glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &most);
  glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
  glGetIntegerv(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, &clientMost);
  if (depth >= most || clientDepth >= clientMost) return;
  if (!gl.windowPos) {
    GLint projection = 0, projectionMost = 0, modelview = 0, modelviewMost = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &projectionMost);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &modelviewMost);
    if (projection >= projectionMost || modelview >= modelviewMost) return;
  }

  // The picture the program draws: its client size (scale.h), stretched or not.
  const SIZE picture = ClientSize(top);
  const int width = picture.cx, height = picture.cy;

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  GLint program = 0, unpackBuffer = 0;
  if (gl.useProgram) {
    glGetIntegerv(kCurrentProgram, &program);
    if (program) gl.useProgram(0);
  }
  if (gl.bindBuffer) {
    glGetIntegerv(kPixelUnpackBufferBinding, &unpackBuffer);
    if (unpackBuffer) gl.bindBuffer(kPixelUnpackBuffer, 0);
  }

  // Pixels go to the back buffer as they are: no per-fragment operation but the scissor
  // (the parent's area) and the alpha test (the child's shape).
  for (GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND, GL_FOG, GL_TEXTURE_1D, GL_TEXTURE_2D,
                     GL_COLOR_LOGIC_OP, GL_INDEX_LOGIC_OP, GL_DITHER})
    glDisable(cap);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPixelZoom(1.0f, -1.0f);
  glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
  for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE})
    glPixelTransferf(scale, 1.0f);
  for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS}) glPixelTransferf(bias, 0.0f);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  if (!gl.windowPos) {
    // Matrices in which window pixel (0, 0) is a valid raster position.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
  }

  DrawChildren(top, 0, 0, {0, 0, width, height}, height, gl);

  if (!gl.windowPos) {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
  }
  if (gl.bindBuffer && unpackBuffer) gl.bindBuffer(kPixelUnpackBuffer, static_cast<GLuint>(unpackBuffer));
  if (gl.useProgram && program) gl.useProgram(static_cast<GLuint>(program));
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace platform
