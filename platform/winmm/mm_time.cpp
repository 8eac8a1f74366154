// winmm's time: the tick count's clock.
#include "platform/kernel32.h"
#include "platform/winmm.h"

DWORD timeGetTime() { return GetTickCount(); }
