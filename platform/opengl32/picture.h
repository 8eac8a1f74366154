// Internal: a window's picture at the program's size. Where a window has more pixels than
// the program sees (user32/scale.h: an unaware program on a scaled desktop, a display mode
// other than the monitor's), the rendering context draws into a framebuffer object of the
// program's client size, which stands for the window's own framebuffer: it is bound in its
// place, also when the program binds framebuffer 0 through wglGetProcAddress's entry
// points. Each buffer swap composes the child windows into it and presents it stretched
// over the window's pixels. Nothing is allocated per frame: the framebuffer is resized only
// when the client size changes.
#pragma once

#include <GL/gl.h>

namespace platform {

struct Window;

// A rendering context's framebuffer for the picture of the window it draws on.
struct Picture {
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depthStencil = 0;
  int width = 0, height = 0;
  bool bound = false;        // it stands for the window's framebuffer now
  bool viewportSet = false;  // the viewport was set to its size, as a new context's is
};

// After the context owning `picture` was made current on what window `w` draws on, or `w`'s
// client size or state changed: the picture stands for the window's framebuffer while `w`
// is shown stretched (made or resized to the program's client size), and the window's own
// framebuffer does otherwise. `fresh`: the context is current for the first time, and its
// viewport and scissor box are set to the picture's size, as a new context's are to its
// window's.
void FollowPicture(Picture& picture, const Window* w, bool fresh);

// Ends a frame of window `w`, whose context is current: the child windows' pixels over the
// picture, the picture stretched over the back buffer where it stands for the window,
// `finish` (may be null) run on the window's own framebuffer, and the buffers swapped.
// Every piece of GL state it touches is as it was after.
void PresentWindow(Window* w, void (*finish)());

// True where the GL driver can draw off the screen (framebuffer objects and blits between
// them): found once, on a context of its own. Also true where no context can be made at
// all, since then nothing is drawn anyway.
bool OffscreenDrawingWorks();

// The program's glBindFramebuffer (and its EXT name), through which binding framebuffer 0
// binds the picture where it stands for the window; null for other names.
void* PictureProcAddress(const char* name);

}  // namespace platform
