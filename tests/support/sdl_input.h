// Input pushed into SDL's own event queue, as a video driver would deliver it, for the
// framework's main window (the first SDL window of the process).
#pragma once

#include <SDL.h>

#include <cstddef>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace velvik_test {

inline Uint32 MainSdlWindowId() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

inline void PushEvent(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << "SDL's event queue is full"; }

// A key press, an auto-repeated press (`repeat`) or a release.
inline void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e = {};
  e.type = type;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = MainSdlWindowId();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  PushEvent(e);
}

// A press or release of `button` (SDL_BUTTON_LEFT, ...) at (x, y) in the window's client pixels.
inline void PushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e = {};
  e.type = type;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = MainSdlWindowId();
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  PushEvent(e);
}

// The pointer at (x, y) in the window's client pixels, with the buttons `state` held.
inline void PushMove(int x, int y, Uint32 state = 0) {
  SDL_Event e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = SDL_GetTicks();
  e.motion.windowID = MainSdlWindowId();
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  PushEvent(e);
}

// What SDL sends on SIGINT and SIGTERM.
inline void PushQuit() {
  SDL_Event e = {};
  e.type = SDL_QUIT;
  e.quit.timestamp = SDL_GetTicks();
  PushEvent(e);
}

// The window manager's close request for the main window.
inline void PushClose() {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = MainSdlWindowId();
  PushEvent(e);
}

// A storm of input: random presses and releases of a few keys (none a system key) and of
// the left and right buttons, auto-repeats of held keys, and moves; `keys` and `buttons`
// follow the physical state.
struct InputStorm {
  struct Key {
    SDL_Keycode sym;
    int vk;
  };
  static constexpr Key kKeys[] = {{SDLK_a, 'A'}, {SDLK_d, 'D'},         {SDLK_q, 'Q'},       {SDLK_w, 'W'},
                                  {SDLK_1, '1'}, {SDLK_SPACE, VK_SPACE}, {SDLK_LEFT, VK_LEFT}, {SDLK_F2, VK_F1 + 1}};
  static constexpr std::size_t kKeyCount = std::size(kKeys);
  static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT};
  static constexpr UINT kButtonDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN};
  static constexpr UINT kButtonUp[] = {WM_LBUTTONUP, WM_RBUTTONUP};

  unsigned seed = 7;
  bool keys[kKeyCount] = {};
  bool buttons[2] = {};

  unsigned Next() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  }

  void Push(int n) {
    for (int i = 0; i < n; ++i) {
      const unsigned r = Next();
      if (r % 4 == 0) {
        PushMove(static_cast<int>(Next() % 800), static_cast<int>(Next() % 600));
      } else if (r % 4 == 1) {
        const unsigned b = Next() % 2;
        buttons[b] = !buttons[b];
        PushButton(buttons[b] ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, kButtons[b], 10, 10);
      } else {
        const std::size_t k = Next() % kKeyCount;
        if (keys[k] && r % 4 == 2) {
          PushKey(SDL_KEYDOWN, kKeys[k].sym, KMOD_NONE, true);
        } else {
          keys[k] = !keys[k];
          PushKey(keys[k] ? SDL_KEYDOWN : SDL_KEYUP, kKeys[k].sym);
        }
      }
    }
  }
};

}  // namespace velvik_test
