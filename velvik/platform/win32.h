// The window system as the framework's headers include it: <velvik/platform/win32.h>.
// Installed, the layer's public headers stand in this folder themselves, so a program's only
// include directory is include/; in the source tree they live in platform/ at the top.
#pragma once

#include "../../platform/win32.h"
