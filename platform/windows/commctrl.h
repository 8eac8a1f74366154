// commctrl.h: the layer's common controls (the status window).
#pragma once

#include "../types.h"
#include "../comctl32.h"
