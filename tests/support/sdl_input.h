// Input pushed into SDL's own event queue, as a video driver would deliver it, for the
// framework's main window (the first shown SDL window of the process); a full SDL queue
// fails the test.
#pragma once

#include <SDL.h>

#include <cstddef>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/support/sdl_events.h"

namespace velvik_test {

inline void PushEvent(const SDL_Event& e) {
  SDL_Event copy = e;
  ASSERT_EQ(SDL_PushEvent(&copy), 1) << "SDL's event queue is full";
}

// A key press, an auto-repeated press (`repeat`) or a release.
inline void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  PushEvent(KeyEvent(type, sym, mod, repeat));
}

// A press or release of `button` (SDL_BUTTON_LEFT, ...) at (x, y) in the window's client pixels.
inline void PushButton(Uint32 type, Uint8 button, int x, int y) { PushEvent(ButtonEvent(type, button, x, y)); }

// The pointer at (x, y) in the window's client pixels, with the buttons `state` held.
inline void PushMove(int x, int y, Uint32 state = 0) { PushEvent(MoveEvent(x, y, state)); }

// What SDL sends on SIGINT and SIGTERM.
inline void PushQuit() { PushEvent(QuitEvent()); }

// The window manager's close request for the main window.
inline void PushClose() { PushEvent(CloseEvent()); }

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
