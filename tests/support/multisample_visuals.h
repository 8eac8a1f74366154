// Whether the X server's GLX offers windows multisampled visuals, asked of the driver
// through SDL alone (not through the layer under test): Mesa's software renderer has
// 4-sample visuals in Debian 12's Xvfb and none in Debian 13's. The samples such a window's
// context has; 0 where there is none.
#pragma once

#include <SDL.h>

#include "platform/system_allocations.h"

namespace velvik_test {

inline int DriverMultisampleCount() {
  // What the driver keeps of a window and context made and freed is its own (as in the layer).
  platform::SystemAllocations driver;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
  int samples = 0;
  if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext c = SDL_GL_CreateContext(w)) {
      SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
      SDL_GL_DeleteContext(c);
    }
    SDL_DestroyWindow(w);
  }
  SDL_GL_ResetAttributes();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return samples;
}

}  // namespace velvik_test
