// Sees every rectangle batch BitmapToRegion hands to ExtCreateRegion: the buffer and the
// size passed. Over our layer through the layer's own hook; on Windows through the
// executable's import of gdi32's ExtCreateRegion.
#pragma once

#include <functional>

#include "platform/win32.h"

namespace velvik_test {

using RegionDataObserver = std::function<void(const RGNDATA* data, DWORD bytes)>;
// Installs `observer` (an empty one removes it) and returns the previous one.
RegionDataObserver SetRegionDataObserver(RegionDataObserver observer);

}  // namespace velvik_test
