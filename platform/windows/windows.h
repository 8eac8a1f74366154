// windows.h for programs written for Windows: the layer's Win32 names, as windows.h gives
// them without UNICODE, in C and in C++. A program opts into this folder (Velvik::windows,
// pkg-config velvik-windows); the framework's own header includes the same declarations.
//
// WIN32_LEAN_AND_MEAN leaves out mmsystem.h and byte, as it does on Windows; NOMINMAX leaves
// out the min and max macros.
#pragma once

#include "../types.h"
#include "../user32.h"
#include "../user32/child_windows.h"
#include "../gdi32.h"
#include "../opengl32.h"
#include "../kernel32.h"
#include "../unsuffixed.h"

#ifndef WIN32_LEAN_AND_MEAN
#include "mmsystem.h"
typedef unsigned char byte;
#endif

#ifndef NOMINMAX
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The program's entry, which the Velvik::windows library's main calls: the program's
// module, a null previous instance, the command line after the program's name (arguments
// quoted as Windows quotes them) and SW_SHOWNORMAL.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

#ifdef __cplusplus
}  // extern "C"
#endif
