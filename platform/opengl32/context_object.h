// Internal: the object behind a rendering-context handle.
#pragma once

#include <SDL.h>

#include "platform/handles.h"
#include "platform/user32/window_object.h"

namespace platform {

struct GLContext : HandleObject {
  static constexpr Kind kKind = Kind::GLContext;
  ~GLContext() override;

  SDL_GLContext context = nullptr;
  SdlWindowPtr sdl;  // keeps the drawable alive while the context exists
};

// The SDL window whose drawable the current context renders to, or nullptr.
SDL_Window* CurrentContextWindow();
// Makes the current context (wglGetCurrentContext's) current again on what its window draws
// on now: after SDL made another context current.
void RestoreCurrent();

}  // namespace platform
