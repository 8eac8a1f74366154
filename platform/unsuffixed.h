// The names without their A suffix, as windows.h gives them when UNICODE is not defined:
// macros for the calls, aliases for the records. Only win32.h includes this, so the
// layer's own sources keep the suffixed names.
#pragma once

#include "types.h"
#include "user32.h"
#include "user32/child_windows.h"
#include "gdi32.h"
#include "opengl32.h"
#include "comctl32.h"

using TCHAR = char;
using LPTSTR = LPSTR;
using LPCTSTR = LPCSTR;
#define TEXT(text) text

using WNDCLASS = WNDCLASSA;
using WNDCLASSEX = WNDCLASSEXA;
using CREATESTRUCT = CREATESTRUCTA;
using LOGFONT = LOGFONTA;
using PWNDCLASS = WNDCLASSA*;
using LPWNDCLASS = WNDCLASSA*;
using LPWNDCLASSEX = WNDCLASSEXA*;
using LPCREATESTRUCT = CREATESTRUCTA*;
using LPMSG = MSG*;
using LPRECT = RECT*;
using LPPOINT = POINT*;

#define CreateWindowA(className, windowName, style, x, y, width, height, parent, menu, instance, param) \
  CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param)

#define CallWindowProc CallWindowProcA
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define CreateStatusWindow CreateStatusWindowA
#define CreateWindow CreateWindowA
#define CreateWindowEx CreateWindowExA
#define DefWindowProc DefWindowProcA
#define DispatchMessage DispatchMessageA
#define GetClassInfoEx GetClassInfoExA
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
#define PostMessage PostMessageA
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define RemoveProp RemovePropA
#define SendMessage SendMessageA
#define SetProp SetPropA
#define SetWindowText SetWindowTextA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define STATUSCLASSNAME STATUSCLASSNAMEA
#define UnregisterClass UnregisterClassA
#define wglUseFontOutlines wglUseFontOutlinesA
