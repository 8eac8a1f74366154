// The framework's main window and GL context for a benchmark: SDL's offscreen driver (a
// real Mesa context) when there is no display, the display otherwise.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "velvik/velvik.h"

inline bool OpenBenchWindow(const char* title) {
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  velvik::OGLWindowSetting(1, "", 1, "");
  velvik::CreateOGLWindow(title, 800, 600, 32, false);
  if (!velvik::RCWindow) std::fprintf(stderr, "no OpenGL context\n");
  return velvik::RCWindow != 0;
}
