// SetWindowPos and AdjustWindowRect.
#include "platform/kernel32.h"
#include "platform/user32.h"
#include "platform/user32/child_windows.h"
#include "platform/user32/window_object.h"

BOOL SetWindowPos(HWND wnd, HWND /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
  platform::Window* w = platform::FindWindow(wnd);
  if (!w) return FALSE;
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    const RECT r = w->rect;
    if (flags & SWP_NOMOVE) {
      x = r.left;
      y = r.top;
    }
    if (flags & SWP_NOSIZE) {
      cx = r.right - r.left;
      cy = r.bottom - r.top;
    }
    if (!MoveWindow(wnd, x, y, cx, cy, (flags & SWP_NOREDRAW) ? FALSE : TRUE)) return FALSE;
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, SW_SHOW);  // activation is the window manager's
  else if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD /*exStyle*/) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int frame = 0;
  if (style & WS_THICKFRAME) frame = 8;
  else if ((style & WS_DLGFRAME) != 0) frame = 3;  // WS_CAPTION includes it
  else if (style & WS_BORDER) frame = 1;
  int top = frame;
  if ((style & WS_CAPTION) == WS_CAPTION) top += 23;
  if (menu) top += 20;
  rect->left -= frame;
  rect->right += frame;
  rect->top -= top;
  rect->bottom += frame;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
