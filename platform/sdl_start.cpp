// SDL's subsystems started without a session bus of their own (see sdl_start.h).
#include "platform/sdl_start.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// A session bus this process can reach without starting one: named in the environment, or
// at the user's runtime folder's "bus" socket, where libdbus looks next.
bool SessionBusExists() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

int StartSdlSubsystem(Uint32 flags) {
  const bool noBus = !SessionBusExists();
  if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  const int started = SDL_InitSubSystem(flags);
  if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
  return started;
}

}  // namespace platform
