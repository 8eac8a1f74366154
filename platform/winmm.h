// winmm: multimedia time.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Milliseconds since the program started, on the clock of GetTickCount, wrapping after
// 49.7 days as Win32's count does (Win32 counts from system start; only differences are
// meaningful in either).
DWORD timeGetTime(void);

#ifdef __cplusplus
}  // extern "C"
#endif
