// comctl32: the status window, a bar along the bottom of its parent divided into parts.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define STATUSCLASSNAMEA "msctls_statusbar32"

// Status-window messages.
#define SB_SETTEXTA (WM_USER + 1)        // wParam part (low byte), lParam text
#define SB_GETTEXTA (WM_USER + 2)        // wParam part, lParam buffer; length in the low word
#define SB_GETTEXTLENGTHA (WM_USER + 3)  // wParam part; length in the low word
#define SB_SETPARTS (WM_USER + 4)        // wParam count (1..256), lParam address of the right edges
#define SB_GETPARTS (WM_USER + 6)        // wParam room, lParam edges out; the part count

// A status window (22 pixels high) along the bottom of `parent`'s client area, its whole width, showing
// `text` in its first part; one part spanning the bar until SB_SETPARTS divides it. A
// right edge of -1 extends a part to the bar's right end. 0 on failure.
HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id);

// The names without their A suffix, as commctrl.h gives them when UNICODE is not defined.
#define CreateStatusWindow CreateStatusWindowA
#define STATUSCLASSNAME STATUSCLASSNAMEA

#ifdef __cplusplus
}  // extern "C"
#endif
