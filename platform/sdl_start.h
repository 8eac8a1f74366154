// Internal: SDL's subsystems started as the layer needs them.
#pragma once

#include <SDL.h>

namespace platform {

// SDL_InitSubSystem(`flags`), without a session bus started for it: SDL connects to the
// session bus as a subsystem starts, and with none running libdbus would start one
// (dbus-launch and a dbus-daemon) that outlives the program. Nothing the layer uses needs a
// bus the session does not have. SDL's result.
int StartSdlSubsystem(Uint32 flags);

}  // namespace platform
