// The display: SDL's video subsystem, opened once, on X11 or Wayland as the session offers
// them. The offscreen and dummy drivers, which show nothing, are used only when
// SDL_VIDEODRIVER names them (as the tests do). What a Win32 program's desktop gives is
// asked for here: the screen saver is the user's, a full-screen window stays up when
// another window takes the focus, and SIGINT and SIGTERM are the layer's (signals.cpp).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl_start.h"
#include "platform/system_allocations.h"
#include "platform/user32/wayland.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

namespace platform {

const char* ProgramName() {
  return program_invocation_short_name && *program_invocation_short_name ? program_invocation_short_name : "velvik";
}

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

bool EnsureVideo() {
  static int state = 0;  // 0 untried, 1 ready, -1 failed (retried on the next call)
  static bool told = false;
  if (state == 1) return true;

  if (!Env("SDL_VIDEODRIVER")) {
    // Only a display the user can see: never SDL's fallback on a driver that shows nothing.
    std::string drivers;
    if (Env("DISPLAY")) drivers = "x11";
    if (Env("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      if (!told) std::fprintf(stderr, "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", ProgramName());
      told = true;
      state = -1;
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A compositor that leaves decorations to its clients (cage) answers SDL's decoration
  // request with "client side". SDL 2.28 and later then remake the window as a libdecor one
  // while still waiting for its first configure, and never return from showing it; taken
  // from the start, libdecor asks for the compositor's decorations itself and draws its own
  // only where there are none. (SDL before 2.28 gives the window up instead, and the layer
  // shows it again: wayland::Show. The environment's SDL_VIDEO_WAYLAND_PREFER_LIBDECOR wins.)
  SDL_version linked;
  SDL_GetVersion(&linked);
  if (linked.major > 2 || linked.minor >= 28)
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1", SDL_HINT_DEFAULT);
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
  SystemAllocations system;
  const int started = StartSdlSubsystem(SDL_INIT_VIDEO);
  if (started != 0) {
    if (!told) {
      const char* name = Env("SDL_VIDEODRIVER") ? Env("SDL_VIDEODRIVER") : Env("DISPLAY") ? Env("DISPLAY") : Env("WAYLAND_DISPLAY");
      std::fprintf(stderr, "%s: cannot open the display %s: %s\n", ProgramName(), name ? name : "", SDL_GetError());
    }
    told = true;
    state = -1;
    return false;
  }
  // Keys go to the window, not to text input, unless a program asks for text.
  SDL_StopTextInput();
  x11::VideoStarted();
  InstallSignalHandlers();
  state = 1;
  ApplyCursorShown();  // a ShowCursor called before the first window
  return true;
}

void EnsureOpenGLLibrary() {
  // Loaded with the first window that can hold a rendering context, not with the display:
  // message boxes and cursors need no GL driver, and loading one (with its compiler) takes
  // time and memory a program's first question should not wait for. Once loaded it stays
  // for the life of the process: SDL would otherwise unload the driver with the last GL
  // window and load it again for the next one. (Fails harmlessly where the video driver has
  // no OpenGL; the window is then made without it.)
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  SDL_GL_LoadLibrary(nullptr);
}

void EndIfDisplayLost(const SDL_Event& e, SDL_Window* any) {
  if (e.type != SDL_QUIT || !VideoIsWayland()) return;
  if (!any)
    for (HWND h : TopLevelWindows())
      if (Window* w = FindWindow(h); w && w->sdl && !any) any = w->sdl.get();
  if (!wayland::ConnectionLost(any)) return;
  // Nothing may touch the connection now: the program ends without its exit handlers.
  const char* name = Env("WAYLAND_DISPLAY") ? Env("WAYLAND_DISPLAY") : "wayland-0";
  std::fprintf(stderr, "%s: lost the connection to the display %s\n", ProgramName(), name);
  std::fflush(stdout);
  _exit(1);
}

bool VideoIsWayland() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver && std::strcmp(driver, "wayland") == 0;
}

bool VideoShowsWindows() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver != "offscreen" && driver != "dummy";
}

}  // namespace platform
