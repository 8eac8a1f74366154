// mmsystem.h: the layer's multimedia calls (winmm).
#pragma once

#include "../types.h"
#include "../winmm.h"
