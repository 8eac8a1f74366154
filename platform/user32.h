// user32: window classes, windows, the message queue, input, cursors, message boxes.
#pragma once

#include "platform/types.h"

struct CREATESTRUCTA {
  void* lpCreateParams;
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
};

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
BOOL UpdateWindow(HWND wnd);
BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND wnd, const RECT* rect);
HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps);
BOOL GetWindowRect(HWND wnd, RECT* rect);    // outer rectangle, screen pixels
BOOL GetClientRect(HWND wnd, RECT* rect);    // (0, 0, client width, client height)
// The outer rectangle a window of `style` needs for client rectangle *rect: the layer's
// frame for the style (caption and edges), which a top-level window's first showing takes
// off the outer size asked for, whatever frame the window manager then draws. The layer
// has no menu bars, so `menu` adds nothing.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL ClientToScreen(HWND wnd, POINT* point);
BOOL ScreenToClient(HWND wnd, POINT* point);
int GetWindowTextA(HWND wnd, LPSTR text, int maxCount);
BOOL SetWindowTextA(HWND wnd, LPCSTR text);
LONG GetWindowStyle(HWND wnd);               // the style the window was created with
// A window's procedure (GWLP_WNDPROC) and the program's own value (GWLP_USERDATA); setting
// gives back the value before, 0 for an unknown window or index.
LONG_PTR GetWindowLongPtrA(HWND wnd, int index);
LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value);
int GetSystemMetrics(int index);

// ---- messages ----
BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL GetMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- input ----
HWND SetCapture(HWND wnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
HWND GetForegroundWindow();
HWND GetFocus();

// ---- cursors, icons, brushes ----
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorFromFileA(LPCSTR fileName);  // .cur or .ico; 0 when the file cannot be used
HCURSOR SetCursor(HCURSOR cursor);
BOOL DestroyCursor(HCURSOR cursor);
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
