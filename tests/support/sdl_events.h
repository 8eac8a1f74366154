// SDL events as a video driver delivers them for the framework's main window (the first
// shown SDL window of the process: the layer keeps unshown ones of its own): keys, buttons,
// moves, the close request and SDL_QUIT.
#pragma once

#include <SDL.h>

namespace velvik_test {

inline Uint32 MainSdlWindowId() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) return id;
  return 0;
}

// A key press, an auto-repeated press (`repeat`) or a release.
inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e = {};
  e.type = type;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = MainSdlWindowId();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  return e;
}

// A press or release of `button` (SDL_BUTTON_LEFT, ...) at (x, y) in the window's client pixels.
inline SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e = {};
  e.type = type;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = MainSdlWindowId();
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The pointer at (x, y) in the window's client pixels, with the buttons `state` held and a
// relative motion of (dx, dy).
inline SDL_Event MoveEvent(int x, int y, Uint32 state = 0, int dx = 0, int dy = 0) {
  SDL_Event e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = SDL_GetTicks();
  e.motion.windowID = MainSdlWindowId();
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// What SDL sends on SIGINT and SIGTERM.
inline SDL_Event QuitEvent() {
  SDL_Event e = {};
  e.type = SDL_QUIT;
  e.quit.timestamp = SDL_GetTicks();
  return e;
}

// The window manager's close request for the main window.
inline SDL_Event CloseEvent() {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = MainSdlWindowId();
  return e;
}

}  // namespace velvik_test
