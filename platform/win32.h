// The one header through which velvik/ and app/ reach the window system.
//
// On Windows it is the system's own headers: Win32, the common controls, WGL, OpenGL and
// GLU. Elsewhere it is our Win32-shaped layer, through the same names: its windows.h and
// commctrl.h (windows/), the same calls under their Win32 names, over SDL2, OpenGL/GLU,
// FreeType and fontconfig. This is the one place where the two builds part.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#if defined(_WIN32)
#include <windows.h>
#include <commctrl.h>
#else
#include "windows/windows.h"
#include "windows/commctrl.h"
#endif

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glext.h>

#include <cstdio>

// The C library's fopen for a file named as a Windows program names it ("Data\\Font.TGA"):
// on Windows the file system itself takes `\` and any case; elsewhere the layer first finds
// the file that name stands for (its CreateFile's lookup).
#if defined(_WIN32)
inline std::FILE* OpenWindowsFile(const char* name, const char* mode) { return name ? std::fopen(name, mode) : nullptr; }
#else
std::FILE* OpenWindowsFile(const char* name, const char* mode);
#endif
