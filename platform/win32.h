// The one header through which velvik/ and app/ reach the window system.
//
// On Windows it is the system's own headers: Win32, the common controls, WGL, OpenGL and
// GLU. Elsewhere it is our Win32-shaped layer: the same calls under their Win32 names,
// over SDL2, OpenGL/GLU, FreeType and fontconfig. This is the one place where the two
// builds part.
#pragma once

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glext.h>

#else

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glext.h>

#include "types.h"
#include "user32.h"
#include "user32/child_windows.h"
#include "gdi32.h"
#include "opengl32.h"
#include "kernel32.h"
#include "comctl32.h"
#include "unsuffixed.h"

#endif
