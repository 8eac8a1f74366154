// user32: window classes, windows, the message queue, input, cursors, message boxes.
#pragma once

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

// ---- window classes ----
ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// The module instance of the program (Win32's GetModuleHandle(nil)).
HINSTANCE GetModuleHandleA(LPCSTR moduleName);

// ---- windows ----
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND wnd);
BOOL IsWindow(HWND wnd);
BOOL ShowWindow(HWND wnd, int cmdShow);
BOOL IsWindowVisible(HWND wnd);
BOOL IsIconic(HWND wnd);
BOOL UpdateWindow(HWND wnd);
BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND wnd, const RECT* rect);
HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps);
BOOL GetWindowRect(HWND wnd, RECT* rect);    // outer rectangle, screen pixels
BOOL GetClientRect(HWND wnd, RECT* rect);    // (0, 0, client width, client height)
BOOL ClientToScreen(HWND wnd, POINT* point);
BOOL ScreenToClient(HWND wnd, POINT* point);
int GetWindowTextA(HWND wnd, LPSTR text, int maxCount);
BOOL SetWindowTextA(HWND wnd, LPCSTR text);
// A window's procedure (GWLP_WNDPROC) and the program's own value (GWLP_USERDATA); setting
// gives back the value before, 0 for an unknown window or index. Its styles (GWL_STYLE,
// GWL_EXSTYLE) can be read, not set.
LONG_PTR GetWindowLongPtrA(HWND wnd, int index);
LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value);
// The same values in 32 bits: the styles, and the program's value (GWL_USERDATA), of which
// GetWindowLongA gives the low 32 bits and SetWindowLongA stores the LONG sign-extended. A
// window's procedure does not fit: where pointers are wider than a LONG, GWLP_WNDPROC fails
// with ERROR_INVALID_INDEX, as on 64-bit Windows.
LONG GetWindowLongA(HWND wnd, int index);
LONG SetWindowLongA(HWND wnd, int index, LONG value);
int GetSystemMetrics(int index);

// ---- messages ----
BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL GetMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits until a message is there to be taken (posted or sent, input, a timer, a window to
// paint, WM_QUIT); returns at once when one already is. TRUE.
BOOL WaitMessage(void);
LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- input ----
HWND SetCapture(HWND wnd);
BOOL ReleaseCapture(void);
HWND GetCapture(void);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
HWND GetForegroundWindow(void);
HWND GetFocus(void);
// The cursor's display counter: ShowCursor(TRUE) adds one, ShowCursor(FALSE) takes one away,
// and each returns the new count. The cursor shows over the program's windows while the
// count is 0 or more; it starts at 0.
int ShowCursor(BOOL show);
// Activation: the window's top-level window is raised and given the keyboard, as far as the
// window manager lets a program (as SetWindowPos does without SWP_NOACTIVATE).
// SetActiveWindow returns the window that was active before (0 for none). SetFocus returns
// the window's top-level window, which (as in Win32, where activating a window focuses it
// before SetFocus reads who had the keyboard) has the keyboard by then; SetFocus(0) changes
// nothing. Each fails (0 or FALSE, with ERROR_INVALID_WINDOW_HANDLE) for an unknown window.
BOOL SetForegroundWindow(HWND wnd);
HWND SetActiveWindow(HWND wnd);
HWND SetFocus(HWND wnd);
BOOL BringWindowToTop(HWND wnd);

// ---- cursors, icons, brushes ----
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// The system's icons (IDI_APPLICATION, IDI_WINLOGO, IDI_ERROR ...), shared: the same handle on
// every call. 0 for another name (a program has no icon resources here).
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorFromFileA(LPCSTR fileName);  // .cur or .ico; 0 when the file cannot be used
HCURSOR SetCursor(HCURSOR cursor);
BOOL DestroyCursor(HCURSOR cursor);
// The system colours COLOR_SCROLLBAR to COLOR_MENUBAR, Windows 10's default ones:
// GetSysColor gives the colour (0 for an index out of range), GetSysColorBrush a brush of it
// that DeleteObject leaves alive (0 for an index out of range).
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// ---- message boxes ----
// Shows a modal box (its own window: the caption is its title, the text wrapped beside the
// icon, Win32's buttons) and returns the ID of the button pressed, or 0 when no box can be
// shown (no display, or a button set Win32 does not have). Keys as in Win32: Tab, Shift+Tab
// and the arrows move the focus, Space and Enter press the focused button, a button's
// underlined letter presses it, and Escape (like the close command) gives IDCANCEL where
// there is a Cancel button, IDOK for a lone OK, and nothing otherwise. SIGINT or SIGTERM
// while it waits end the program. The text is written to standard error as well. Text and
// caption are Windows-1252.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- keyboard state ----
// The state of a key as of the key and button messages taken from the queue so far: the
// high bit (the value is negative) while it is down, the low bit toggled by each press
// (Caps Lock, Num Lock and Scroll Lock are on while it is set). VK_SHIFT, VK_CONTROL and
// VK_MENU follow either of their two keys.
SHORT GetKeyState(int vk);
// The state as the input arrived, before the program took its messages: the high bit while
// the key is down (the low bit is not used).
SHORT GetAsyncKeyState(int vk);

// ---- window placement ----
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
// The desktop as a window handle where Win32 takes one (MessageBox's owner, MapWindowPoints).
#define HWND_DESKTOP ((HWND)0)

// Moves and sizes the window as MoveWindow does, unless SWP_NOMOVE / SWP_NOSIZE, and shows
// or hides it with SWP_SHOWWINDOW / SWP_HIDEWINDOW. A top-level window is stacked as
// `insertAfter` says unless SWP_NOZORDER: at the top (HWND_TOP), the bottom (HWND_BOTTOM),
// just below another top-level window, above all others for good (HWND_TOPMOST, which sets
// WS_EX_TOPMOST) or no longer so (HWND_NOTOPMOST); and, unless SWP_NOACTIVATE or
// SWP_HIDEWINDOW, a shown one is activated: raised, with the keyboard focus, as far as the
// window manager allows.
BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// The outer rectangle a window of `style` needs for the client rectangle `rect`, with the
// frame Windows 10 draws at 96 dpi, since that is what Win32 code sizes for: a sizing frame
// (WS_THICKFRAME) 8 pixels on each side, a fixed frame (WS_DLGFRAME or WS_CAPTION) 3, a thin
// border (WS_BORDER alone) 1; a caption (WS_CAPTION) adds 23 at the top and a menu (`menu`)
// 20. A WS_POPUP window without those styles, and a child window without them, has no
// frame. To a DPI-aware program the frame is the system's DPI's (each size in proportion).
// A top-level window's first showing takes this frame (without a menu: the layer has no
// menu bars) off the outer size asked for, so its client area is what a program sized for,
// whatever frame the window manager then draws.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// The same frame at `dpi` dots per inch, as a per-monitor-aware program sizes its windows.
BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);

// ---- dots per inch ----
// A program that declares nothing is not DPI-aware: it sees the desktop at 96 dots per inch
// whatever the desktop's setting, and where that is more (Xft.dpi on X11, an output's scale
// on Wayland) its windows are shown stretched by the desktop's factor, with every
// coordinate it gets or gives (mouse messages, window rectangles, the cursor, the screen's
// metrics) in its own units. A program that declares itself aware gets the real pixels and
// dots per inch. A declaration holds for the process and for the windows made after it.
#define USER_DEFAULT_SCREEN_DPI 96
typedef enum DPI_AWARENESS {
  DPI_AWARENESS_INVALID = -1,
  DPI_AWARENESS_UNAWARE = 0,
  DPI_AWARENESS_SYSTEM_AWARE = 1,
  DPI_AWARENESS_PER_MONITOR_AWARE = 2
} DPI_AWARENESS;
#define DPI_AWARENESS_CONTEXT_UNAWARE ((DPI_AWARENESS_CONTEXT)-1)
#define DPI_AWARENESS_CONTEXT_SYSTEM_AWARE ((DPI_AWARENESS_CONTEXT)-2)
#define DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE ((DPI_AWARENESS_CONTEXT)-3)
#define DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 ((DPI_AWARENESS_CONTEXT)-4)
#define DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED ((DPI_AWARENESS_CONTEXT)-5)
// Declares the process aware of the system's DPI; TRUE (also when it already was).
BOOL SetProcessDPIAware(void);
BOOL IsProcessDPIAware(void);
// Declares the process's awareness; FALSE with ERROR_INVALID_PARAMETER for a value that is
// none of the five, with ERROR_ACCESS_DENIED once the awareness was declared (by a call, or
// by the program's manifest: see the guide).
BOOL SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT value);
// The calling thread's (the process's) and a window's awareness (0 for an unknown window),
// compared and taken apart as Win32 does.
DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext(void);
DPI_AWARENESS_CONTEXT GetWindowDpiAwarenessContext(HWND wnd);
DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT value);
BOOL AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b);
BOOL IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT value);
// The DPI a window is drawn for: 96 for a window of an unaware program, the system's for a
// system-aware one, its monitor's for a per-monitor-aware one (0 for an unknown window).
// GetDpiForSystem: 96 to an unaware program, the system's DPI to an aware one.
UINT GetDpiForWindow(HWND wnd);
UINT GetDpiForSystem(void);
// A per-monitor-aware window whose DPI changes (the desktop's setting changed, or it went
// to an output of another scale) gets WM_DPICHANGED: the new DPI in both words of wParam,
// and in lParam a RECT* with the outer rectangle suggested for it (the same top-left
// corner, the size in proportion), which the program usually gives SetWindowPos.

// ---- display modes ----
// The primary monitor's modes, as a program sees them: its own size (in the program's
// units) and the common smaller ones, each at 8, 16 and 32 bits a pixel and the monitor's
// refresh rate. A mode other than the monitor's own is never set on the real screen: the
// primary monitor becomes that size to the program (GetSystemMetrics, WM_DISPLAYCHANGE,
// screen coordinates), and a pop-up window covering it is full screen, its picture drawn at
// the mode's size and shown stretched over the monitor, as Windows shows a program's mode
// on a monitor of another size. It lasts until the program sets another or calls with
// NULL; the real screen is untouched, so nothing is left to restore when the program ends.
// Only the primary monitor (a null name or "\\.\DISPLAY1") has modes here.
#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)
// Mode `modeNum` of the list, or the mode in force (ENUM_CURRENT_SETTINGS) or the
// monitor's own (ENUM_REGISTRY_SETTINGS); FALSE past the list's end or for another device.
BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode);
BOOL EnumDisplaySettingsExA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* devMode, DWORD flags);
// Sets the mode `devMode` names (the fields dmFields marks; the others stay as they are),
// or the monitor's own for NULL. DISP_CHANGE_BADMODE for a mode not in the list,
// DISP_CHANGE_BADFLAGS for flags Win32 does not have; CDS_TEST only checks, CDS_NORESET
// sets nothing.
LONG ChangeDisplaySettingsA(DEVMODEA* devMode, DWORD flags);
LONG ChangeDisplaySettingsExA(LPCSTR deviceName, DEVMODEA* devMode, HWND wnd, DWORD flags, LPVOID param);

// ---- timers ----
typedef VOID(CALLBACK *TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF
// A timer of `window` (0: of the thread, with an identifier chosen here) that posts WM_TIMER
// every `elapse` milliseconds (at least 10): a WM_TIMER is made only when no other message
// waits, and one at most per timer, never piling up. With `proc`, DispatchMessageA calls
// it instead of the window procedure. Setting an existing timer again restarts it. Returns
// the timer's identifier, 0 on failure.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND wnd, UINT_PTR id);

// ---- key codes and names (a US keyboard's) ----
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3
#define MAPVK_VK_TO_VSC_EX 4
// Translates between virtual keys, scan codes and characters as Win32 does for a US
// keyboard: VK_TO_VSC gives the set-1 scan code (VK_TO_VSC_EX with 0xE0 in the high byte for
// the extended keys), VSC_TO_VK the key at a scan code (Shift, Ctrl and Alt generic; with
// VSC_TO_VK_EX their left or right key), VK_TO_CHAR the unshifted character (letters upper
// case). 0 where there is none.
UINT MapVirtualKeyA(UINT code, UINT mapType);
// The name Windows gives the key of a key message's lParam (scan code in bits 16 to 23,
// the extended bit 24; bit 25 set: left and right keys alike): "Esc", "Enter", "Num 7",
// "Right Ctrl", "Page Up" ... Copies at most `size` - 1 bytes and a terminating zero;
// returns the length copied, 0 for an unknown key.
int GetKeyNameTextA(LONG lParam, LPSTR name, int size);

#ifdef __cplusplus
}  // extern "C"
#endif
