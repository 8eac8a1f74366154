// The scan code Win32 reports in a key message's lParam for a key SDL names by its
// position (USB usage): the PC keyboard's set-1 code in bits 0..7, and bit 8 set for the
// extended keys (those whose code is prefixed by E0: right Ctrl and Alt, the navigation
// and arrow keys, keypad Enter and /, the Windows and menu keys, Num Lock).
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform {

inline constexpr DWORD SCAN_EXTENDED = 0x100;

// 0 for a key without a set-1 code.
DWORD Win32ScanCode(SDL_Scancode scancode);

}  // namespace platform
