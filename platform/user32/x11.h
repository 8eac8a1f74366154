// Internal: what the layer asks of the X server itself, where SDL has no call for it: the
// end of the program when the display goes away, the screen's dots per inch, dialog hints,
// the keyboard focus without a window manager, and the layout in force for a key. Every
// call does nothing (or answers as a plain desktop would) when the video driver is not X11.
// Xlib's own names stay inside x11.cpp.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform::x11 {

// Called once the video driver is up: on X11, a lost connection to the display from now on
// ends the program with a message on standard error and exit code 1; a message SDL sends
// to a window that has just been destroyed is no error that ends it.
void VideoStarted();

// The monitors as the X server has them now (RandR), in its coordinates, the primary one
// first; empty where that cannot be told (not X11). Read when the video driver starts and
// again when the server says its monitors changed (NoteEvent).
const std::vector<SDL_Rect>& Monitors();
// True once after the monitors changed (their modes, places or which is the primary one).
bool TakeMonitorsChanged();

// Dots per inch as the desktop sets them (the Xft.dpi resource, read anew each call); 96
// when unset.
double ScreenDpi(SDL_Window* any);
// The same without a window (through a connection of the layer's own); 96 where the video
// driver is not X11.
double DesktopDpi();
// From now on a change of the desktop's resources (Xft.dpi among them) is noted:
// TakeResourcesChanged is true when there was one since it was last asked.
void WatchResources();
bool TakeResourcesChanged();

// The colour the X server fills the window's exposed parts with from now on, as Win32
// erases a window with its class background (`rgb` as a COLORREF); `clear`: the whole
// window is filled with it at once.
void Background(SDL_Window* w, unsigned long rgb, bool clear);

// Before a window is first shown: a dialog for the window manager (its type is given at
// creation, with SDL_HINT_X11_WINDOW_TYPE), offering its close command only when
// `closable`, kept above `owner` (may be null).
void DialogHints(SDL_Window* box, SDL_Window* owner, bool closable);

// Before a top-level window is first shown: the program's last user input (a key or button
// pressed in any of its windows, in the X server's time; else the time its launcher gave in
// DESKTOP_STARTUP_ID) as the window's _NET_WM_USER_TIME, and the launcher's startup id as
// its _NET_STARTUP_ID, so that a window manager that keeps new windows from taking the focus
// from the user (mutter) knows this one follows the user's own input.
void BeforeFirstShow(SDL_Window* w);
// After a top-level window is first shown: the launcher's start-up is complete (the window
// manager's and the launcher's busy cursor end), and with `activate`, where a window manager
// runs, it is asked to activate the window with the time of that input, as a program that
// shows a window in answer to its user's input does.
void AfterFirstShow(SDL_Window* w, bool activate);

// Whether top-level window `w` is to be in the window manager's full-screen state. While it
// is, a window manager that has taken the window (or restored it from minimized) without
// that state is asked for it again: a request sent while the manager was still taking the
// window over, or dropped with minimizing, is not lost.
void KeepFullScreen(SDL_Window* w, bool keep);
// Called as the program takes its events: a kept window whose request was sent a second ago
// is looked at again (nothing is asked of the server before then).
void LookAgain();

// What the user's idleness is about to start: the screen saver (the X server's) and the
// monitor's power saving (DPMS: 1 low power, 2 off), each due when the user has been idle
// for all but the last `marginMs` of its timeout. Read through the layer's own connection;
// nothing is due where the server has neither timeout, or outside X11.
struct IdleDue {
  bool saver = false;
  int power = 0;
  bool idle = false;  // idle for all but `marginMs` of the first timeout set
};
IdleDue IdleNow(unsigned marginMs);
// Starts the user's idle time again, as input does: the screen saver and power saving wait
// their whole timeouts from now.
void PutOffIdle();

// Who had the keyboard focus before a window took it.
struct FocusMemo {
  void* display = nullptr;
  unsigned long window = 0;
  bool restore = false;  // no window manager will pass the focus on
};
// Gives `w` (shown, mapped) the keyboard focus now, also where no window manager would, and,
// when `activate`, asks the window manager to activate it.
FocusMemo TakeFocus(SDL_Window* w, bool activate);
// After the window that took the focus is gone, where no window manager passes it on: to
// `next` (may be null) when the focus was on a window before, else back to the pointer.
void GiveFocusBack(const FocusMemo& memo, SDL_Window* next);

// After SDL set a window's title (as UTF-8, which it also writes into WM_NAME): WM_NAME and
// WM_ICON_NAME again as the STRING properties they are, in Latin-1, from the Windows-1252
// title (characters Latin-1 lacks become '?'); _NET_WM_NAME keeps SDL's UTF-8.
void TitleInLatin1(SDL_Window* w, const char* cp1252);

// The colour the X server fills the window's exposed parts with before the program draws
// there, as Win32 erases a window with its class background (`rgb` as a COLORREF).
void Background(SDL_Window* w, unsigned long rgb);

// Before a window is first shown: its place is the window manager's to choose (no program-
// or user-given position in its size hints); without one it stays where it was made.
void LeavePlacementToWindowManager(SDL_Window* w);

// Puts `w` (a top-level window) in the stacking order: just below `sibling` when it is
// given, else at the top (`top`) or the bottom. Through the window manager where one runs
// (it stacks its frame), as ICCCM asks.
void Restack(SDL_Window* w, SDL_Window* sibling, bool top);

// Where no window manager runs (X alone has no layer for windows kept above the others):
// puts `above`, the windows a program keeps above its others, back on top, in the order
// they are stacked in now. Does nothing where a window manager runs: it keeps them above.
void KeepAbove(const std::vector<SDL_Window*>& above);

// A button pressed in `w`: where no window manager runs (none from the start, or it went
// away), the window takes the keyboard focus, as Windows activates a window clicked into.
void FocusOnClick(SDL_Window* w);

// Whether Caps Lock and Num Lock are locked on the keyboard now (`known` false where that
// cannot be told: not X11).
struct LockKeys {
  bool known = false;
  bool caps = false;
  bool num = false;
};
LockKeys LockKeysNow(SDL_Window* any);

// Keeps the X key event behind the next SDL key event (from SDL_SYSWMEVENT).
void NoteEvent(const SDL_SysWMmsg* msg);
// What SDL key code key event `k` of window `w` types in the keyboard layout in force when
// it was pressed, at the shift level of no modifier: `known` is false when that cannot be
// told (not X11, no X event seen for it), and `sym` is SDLK_UNKNOWN for a key that types a
// character outside Latin-1 (a Cyrillic or Greek layout).
struct LayoutKey {
  bool known = false;
  SDL_Keycode sym = SDLK_UNKNOWN;
};
LayoutKey KeyInLayout(const SDL_KeyboardEvent& k, SDL_Window* w);

}  // namespace platform::x11
