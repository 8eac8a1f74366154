// SetWindowPos and AdjustWindowRect.
#include "platform/kernel32.h"
#include "platform/user32.h"
#include "platform/user32/child_windows.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

namespace {

// The stacking order `insertAfter` asks for, for a top-level window.
void Stack(platform::Window* w, HWND insertAfter) {
  SDL_Window* sdl = w->sdl.get();
  // HWND_TOPMOST sets the topmost style and HWND_NOTOPMOST and HWND_BOTTOM clear it; HWND_BOTTOM
  // then also restacks the window with no sibling and false.
  if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM) {
    const bool topmost = insertAfter == HWND_TOPMOST;
    if (topmost) w->exStyle |= WS_EX_TOPMOST;
    else w->exStyle &= ~WS_EX_TOPMOST;
    SDL_SetWindowAlwaysOnTop(sdl, topmost ? SDL_TRUE : SDL_FALSE);
    if (insertAfter == HWND_BOTTOM) platform::x11::Restack(sdl, nullptr, false);
    return;
  }
  const platform::Window* sibling = insertAfter == HWND_TOP ? nullptr : platform::FindWindow(insertAfter);
  // A child window, a window without an SDL window, or the window itself as its own sibling leaves
  // the stacking unchanged.
  if (sibling && (sibling->parent || !sibling->sdl || sibling == w)) return;  // not a top-level window beside it
  platform::x11::Restack(sdl, sibling ? sibling->sdl.get() : nullptr, true);
}

}  // namespace

// Collects each visible top-level window with WS_EX_TOPMOST and hands the list to x11::KeepAbove.
void platform::KeepTopmostAbove() {
  std::vector<SDL_Window*> above;
  for (HWND h : TopLevelWindows()) {
    const Window* w = FindWindow(h);
    if (w && w->sdl && (w->exStyle & WS_EX_TOPMOST) && (w->style & WS_VISIBLE)) above.push_back(w->sdl.get());
  }
  x11::KeepAbove(above);
}

BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  platform::Window* w = platform::FindWindow(wnd);
  if (!w) return FALSE;
  // Moving and sizing are skipped only when both SWP_NOMOVE and SWP_NOSIZE are given; otherwise
  // the part not asked for is taken from the current rect.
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
    // MoveWindow's messages may destroy the window, so it is looked up again; if it is gone the
    // call still succeeds.
    if (!(w = platform::FindWindow(wnd))) return TRUE;
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, SW_SHOW);
  else if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
  // Stacking, focus and topmost upkeep apply only to top-level windows with an SDL window.
  if (!(w = platform::FindWindow(wnd)) || w->parent || !w->sdl) return TRUE;
  if (!(flags & SWP_NOZORDER)) Stack(w, insertAfter);
  if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && (w->style & WS_VISIBLE))
    platform::x11::TakeFocus(w->sdl.get(), true);
  platform::KeepTopmostAbove();
  return TRUE;
}

BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD /*exStyle*/, UINT dpi) {
  if (!rect || dpi == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Each of the 96-dpi sizes in proportion, rounded as Win32 scales its metrics.
  const auto at = [dpi](int size) { return static_cast<int>((static_cast<long long>(size) * dpi + 48) / 96); };
  int frame = 0;
  if (style & WS_THICKFRAME) frame = at(8);
  else if ((style & WS_DLGFRAME) != 0) frame = at(3);  // WS_CAPTION includes it
  else if (style & WS_BORDER) frame = at(1);
  int top = frame;
  if ((style & WS_CAPTION) == WS_CAPTION) top += at(23);
  if (menu) top += at(20);
  rect->left -= frame;
  rect->right += frame;
  rect->top -= top;
  // The caption and menu heights go on top only. At 96 dpi, WS_THICKFRAME with WS_CAPTION turns
  // {0,0,640,480} into {-8,-31,648,488}.
  rect->bottom += frame;
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  return AdjustWindowRectExForDpi(rect, style, menu, exStyle, GetDpiForSystem());
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
