// Internal: the object behind a rendering-context handle.
#pragma once

#include <SDL.h>

#include "platform/handles.h"
#include "platform/opengl32/picture.h"
#include "platform/user32/window_object.h"

namespace platform {

struct GLContext : HandleObject {
  static constexpr Kind kKind = Kind::GLContext;
  ~GLContext() override;

  SDL_GLContext context = nullptr;
  SdlWindowPtr sdl;  // keeps the drawable alive while the context exists
  Picture picture;   // the window's picture, where it is shown stretched
  bool everCurrent = false;
};

// The SDL window whose drawable the current context renders to, or nullptr.
SDL_Window* CurrentContextWindow();
// Makes the current context (wglGetCurrentContext's) current again on what its window draws
// on now: after SDL made another context current.
void RestoreCurrent();
// The current context's picture, or null.
Picture* CurrentPicture();
// A 1 x 1 window of the layer's one pixel format, never shown, made once (null where it
// cannot be): where a minimized window's context draws.
SDL_Window* StandInWindow();

}  // namespace platform
