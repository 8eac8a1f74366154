// Brushes and the other stock objects, as the rest of the layer reads them.
#pragma once

#include "platform/types.h"

namespace platform {

// The colour a brush paints with; false for a hollow brush (NULL_BRUSH) or a handle that is
// no brush. A system colour's index + 1 in place of a brush ((HBRUSH)(COLOR_WINDOW + 1), as
// a class background takes it) gives that system colour.
bool BrushColour(HBRUSH brush, COLORREF* colour);

}  // namespace platform
