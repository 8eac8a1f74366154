// The names without their A suffix, as windows.h gives them when UNICODE is not defined:
// macros for the calls, aliases for the records. Only windows/windows.h includes this, so
// the layer's own sources keep the suffixed names.
#pragma once

#include "types.h"
#include "user32.h"
#include "user32/child_windows.h"
#include "gdi32.h"
#include "opengl32.h"

#ifndef _TCHAR_DEFINED
#define _TCHAR_DEFINED
// TCHAR is a plain char, so every text alias below is a byte string. The guard skips this typedef
// when another header has already defined TCHAR.
typedef char TCHAR, *PTCHAR;
#endif
typedef LPSTR LPTSTR, PTSTR;
typedef LPCSTR LPCTSTR, PCTSTR;
// TEXT and __TEXT pass a literal through unchanged: TEXT("Ok") is just "Ok", with no wide prefix.
#define TEXT(text) text
#define __TEXT(text) text

// The records keep the pointer names Win32 code declares with, each naming the A record.
typedef WNDCLASSA WNDCLASS, *PWNDCLASS, *NPWNDCLASS, *LPWNDCLASS;
typedef WNDCLASSEXA WNDCLASSEX, *PWNDCLASSEX, *NPWNDCLASSEX, *LPWNDCLASSEX;
typedef CREATESTRUCTA CREATESTRUCT, *LPCREATESTRUCT;
typedef LOGFONTA LOGFONT, *PLOGFONT, *LPLOGFONT;
typedef DEVMODEA DEVMODE, *PDEVMODE, *NPDEVMODE, *LPDEVMODE;

#define CreateWindowA(className, windowName, style, x, y, width, height, parent, menu, instance, param) \
  CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param)

// Each plain name is only a macro for its A call, so code using either name reaches the same
// function.
#define CallWindowProc CallWindowProcA
#define ChangeDisplaySettings ChangeDisplaySettingsA
#define ChangeDisplaySettingsEx ChangeDisplaySettingsExA
#define CreateFile CreateFileA
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define CreateWindow CreateWindowA
#define CreateWindowEx CreateWindowExA
#define DefWindowProc DefWindowProcA
#define DeleteFile DeleteFileA
#define DispatchMessage DispatchMessageA
#define EnumDisplaySettings EnumDisplaySettingsA
#define EnumDisplaySettingsEx EnumDisplaySettingsExA
#define GetClassInfoEx GetClassInfoExA
#define GetFileAttributes GetFileAttributesA
#define GetKeyNameText GetKeyNameTextA
#define GetMessage GetMessageA
#define GetModuleHandle GetModuleHandleA
#define GetObject GetObjectA
#define GetProp GetPropA
#define GetWindowText GetWindowTextA
#define LoadCursor LoadCursorA
#define LoadCursorFromFile LoadCursorFromFileA
#define LoadIcon LoadIconA
#define LoadImage LoadImageA
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define MapVirtualKey MapVirtualKeyA
#define MessageBox MessageBoxA
#define PeekMessage PeekMessageA
#define PlaySound PlaySoundA
#define PostMessage PostMessageA
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define RemoveProp RemovePropA
#define SendMessage SendMessageA
#define SetProp SetPropA
#define SetWindowText SetWindowTextA
// The Ptr and 32-bit pairs map separately. GetWindowLong keeps the 32-bit limits user32.h gives,
// so a window procedure must go through GetWindowLongPtr.
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define UnregisterClass UnregisterClassA
// The WGL font calls take their A forms as well, like the user32 calls above.
#define wglUseFontBitmaps wglUseFontBitmapsA
#define wglUseFontOutlines wglUseFontOutlinesA
