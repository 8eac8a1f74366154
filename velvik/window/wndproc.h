// The main window's procedure, the one-message-per-frame pump and the key query.
#pragma once

#include "velvik/platform/win32.h"

namespace velvik {

// Window procedure of the "GLWindow" class: turns the main window's messages into the
// framework's state (Active, SetKey, mouse drags, menu and command hooks).
LRESULT GLWndProc(HWND Window, UINT AMessage, WPARAM WParam, LPARAM LParam);
// Takes at most one waiting message and dispatches it; never waits.
void SetGLMsg();
// True while the key with virtual-key code Key is held ('A' for the A key, whatever Shift).
bool SetGLKey(char Key);

}  // namespace velvik
