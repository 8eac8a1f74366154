// Internal: what the layer asks of a Wayland compositor itself, where SDL has no call for it
// (or SDL before 2.28 does not make it): a lost connection, and the sizes a window may take.
// libwayland-client is the one SDL loaded; every call does nothing when the video driver is
// not Wayland.
#pragma once

#include <SDL.h>

namespace platform::wayland {

// True when the connection to the compositor of `w` (one of the program's windows) is lost.
bool ConnectionLost(SDL_Window* w);

// Shows window `w` (SDL_ShowWindow), and again when the compositor's answer to its
// decoration request cost it its role: a compositor that wants a window to draw its own
// frame (cage) makes SDL before 2.28 give up the window's role to take up libdecor, and SDL
// showed it again only once shown, which it was not yet; such a window never appeared.
void Show(SDL_Window* w);

// Tells the compositor the least and greatest sizes of shown window `w`: both `width` x
// `height` for a window of fixed size, none when 0 (a full-screen window's).
void SizeLimits(SDL_Window* w, int width, int height);

}  // namespace platform::wayland
