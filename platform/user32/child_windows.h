// user32: child windows' identity and placement, window properties and window regions.
#pragma once

#include "../types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The control identifier of a child window; 0 for a top-level window or a dead handle.
int GetDlgCtrlID(HWND wnd);
// The parent of a child window; 0 for a top-level window or a dead handle.
HWND GetParent(HWND wnd);
// Moves and sizes the window: a child in its parent's client pixels, a top-level window
// in screen pixels (outer rectangle). With `repaint` the window is invalidated; a change of
// size always invalidates it.
BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);

// Window properties: values kept under text names (case-insensitive) on the window.
BOOL SetPropA(HWND wnd, LPCSTR name, HANDLE data);
HANDLE GetPropA(HWND wnd, LPCSTR name);    // 0 when absent
HANDLE RemovePropA(HWND wnd, LPCSTR name);  // the value removed, 0 when absent

// Gives the window the shape of `rgn` (window pixels; 0 restores the whole rectangle). On
// success the window owns the region and deletes it when it gets another one or dies; the
// caller must not use the handle afterwards. 0 on failure (the region stays the caller's).
int SetWindowRgn(HWND wnd, HRGN rgn, BOOL redraw);
// Copies the window's region into `rgn`; the region's kind, or ERROR (0) when the window
// has none.
int GetWindowRgn(HWND wnd, HRGN rgn);

#ifdef __cplusplus
}  // extern "C"
#endif
