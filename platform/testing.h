// Hooks for tests of programs built on the layer. Nothing here changes what the layer
// does unless a test installs a hook.
#pragma once

#include <functional>

#include "platform/gdi32/region.h"
#include "platform/types.h"

namespace platform {

// Sees every message box (text and caption as given, in Windows-1252) and chooses its
// answer, which MessageBoxA returns (return 0 to act as a box that could not be shown).
// An empty function removes the responder. Returns the previous one.
using MessageBoxResponder = std::function<int(const char* text, const char* caption, UINT type)>;
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// Sees every buffer ExtCreateRegion accepts, before the region is made. An empty function
// removes it; returns the previous one.
using RegionDataObserver = std::function<void(const RGNDATA* data, DWORD bytes)>;
RegionDataObserver SetRegionDataObserver(RegionDataObserver observer);

}  // namespace platform
