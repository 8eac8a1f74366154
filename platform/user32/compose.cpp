// Child windows on screen. Child windows have no drawable of their own: what they paint
// is kept in their backing pixels, and just before a top-level window's buffers are swapped
// those pixels are drawn over the finished GL picture, topmost child last, with each
// child's region as its shape (the backing's alpha, kept by the alpha test). Every piece
// of GL state this touches is saved first and restored after, so the application's next
// frame starts from exactly the state it left.
#include <GL/gl.h>

#include <algorithm>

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

void DrawChildren(Window* w, int ox, int oy, Clip clip, int drawableHeight, WindowPosProc windowPos) {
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
      windowPos(x, drawableHeight - y);
      glDrawPixels(s.width, s.height, GL_BGRA, GL_UNSIGNED_BYTE, s.pixels.data());
    }
    DrawChildren(c, x, y, mine, drawableHeight, windowPos);
  }
}

}  // namespace

void ComposeChildWindows(Window* top) {
  if (!top || !top->sdl || !AnythingToShow(top)) return;
  static auto windowPos = reinterpret_cast<WindowPosProc>(SDL_GL_GetProcAddress("glWindowPos2i"));
  static auto useProgram = reinterpret_cast<UseProgramProc>(SDL_GL_GetProcAddress("glUseProgram"));
  static auto bindBuffer = reinterpret_cast<BindBufferProc>(SDL_GL_GetProcAddress("glBindBuffer"));
  if (!windowPos) return;

  // A full attribute stack would make the pushes fail: leave the children out of this frame.
  GLint depth = 0, most = 0, clientDepth = 0, clientMost = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
  glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &most);
  glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
  glGetIntegerv(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, &clientMost);
  if (depth >= most || clientDepth >= clientMost) return;

  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(top->sdl.get(), &width, &height);

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  GLint program = 0, unpackBuffer = 0;
  if (useProgram) {
    glGetIntegerv(kCurrentProgram, &program);
    if (program) useProgram(0);
  }
  if (bindBuffer) {
    glGetIntegerv(kPixelUnpackBufferBinding, &unpackBuffer);
    if (unpackBuffer) bindBuffer(kPixelUnpackBuffer, 0);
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

  DrawChildren(top, 0, 0, {0, 0, width, height}, height, windowPos);

  if (bindBuffer && unpackBuffer) bindBuffer(kPixelUnpackBuffer, static_cast<GLuint>(unpackBuffer));
  if (useProgram && program) useProgram(static_cast<GLuint>(program));
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace platform
