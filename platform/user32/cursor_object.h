// Internal: the object behind cursor and icon handles.
#pragma once

#include <SDL.h>

#include "platform/handles.h"

namespace platform {

struct Cursor : HandleObject {
  static constexpr Kind kKind = Kind::Cursor;
  ~Cursor() override;

  SDL_Cursor* cursor = nullptr;  // the mouse cursor (none for the application icon)
  SDL_Surface* image = nullptr;  // the picture, used as a window icon
  bool shared = false;           // system cursors and icons are never destroyed
};

}  // namespace platform
