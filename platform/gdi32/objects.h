// Brushes and the other stock objects, as the rest of the layer reads them.
#pragma once

#include "platform/types.h"

namespace platform {

// The colour a brush paints with; false for a hollow brush (NULL_BRUSH) or a handle that is
// no brush.
bool BrushColour(HBRUSH brush, COLORREF* colour);

}  // namespace platform
