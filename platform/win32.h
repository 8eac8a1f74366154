// The one header of our Win32-shaped platform layer: the window-system calls the
// framework makes, under their Win32 names, over SDL2, OpenGL/GLU, FreeType and fontconfig.
#pragma once

#include "platform/types.h"
#include "platform/user32.h"
#include "platform/user32/child_windows.h"
#include "platform/gdi32.h"
#include "platform/opengl32.h"
#include "platform/kernel32.h"
#include "platform/comctl32.h"
