// Hooks for tests of programs built on the layer. Nothing here changes what the layer
// does unless a test installs a hook.
#pragma once

#include <functional>

#include "platform/types.h"

namespace platform {

// Sees every message box (text and caption as given, in Windows-1252) and chooses its
// answer, which MessageBoxA returns (return 0 to act as a box that could not be shown).
// An empty function removes the responder. Returns the previous one.
using MessageBoxResponder = std::function<int(const char* text, const char* caption, UINT type)>;
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

}  // namespace platform
