// The layer's direct requests to a Wayland compositor (see wayland.h).
#include "platform/user32/wayland.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdint>

namespace platform::wayland {
namespace {

struct Client {
  int (*displayError)(void* display) = nullptr;
  void (*marshal)(void* proxy, std::uint32_t opcode, ...) = nullptr;
};

// libwayland-client as SDL loaded it (nothing when SDL did not load it).
const Client& Library() {
  static const Client client = [] {
    Client c;
    if (void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD)) {
      c.displayError = reinterpret_cast<decltype(c.displayError)>(dlsym(library, "wl_display_get_error"));
      c.marshal = reinterpret_cast<decltype(c.marshal)>(dlsym(library, "wl_proxy_marshal"));
    }
    return c;
  }();
  return client;
}

bool Info(SDL_Window* w, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return w && SDL_GetWindowWMInfo(w, info) && info->subsystem == SDL_SYSWM_WAYLAND;
}

}  // namespace

bool ConnectionLost(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!Info(w, &info) || !info.info.wl.display || !Library().displayError) return false;
  return Library().displayError(info.info.wl.display) != 0;
}

void Show(SDL_Window* w) {
  SDL_ShowWindow(w);
  SDL_SysWMinfo info;
  if (!Info(w, &info) || info.info.wl.xdg_toplevel) return;
  // The role went while the window was being shown: SDL now holds it as a libdecor window.
  SDL_HideWindow(w);
  SDL_ShowWindow(w);
}

void SizeLimits(SDL_Window* w, int width, int height) {
  SDL_SysWMinfo info;
  if (!Info(w, &info) || !info.info.wl.xdg_toplevel || !Library().marshal) return;
  // xdg_toplevel's requests set_max_size (7) and set_min_size (8), applied with the
  // window's next frame.
  constexpr std::uint32_t kSetMaxSize = 7, kSetMinSize = 8;
  Library().marshal(info.info.wl.xdg_toplevel, kSetMaxSize, width, height);
  Library().marshal(info.info.wl.xdg_toplevel, kSetMinSize, width, height);
}

}  // namespace platform::wayland
