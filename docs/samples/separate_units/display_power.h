// Between the program and the part of it that talks to X11: plain C++ types only, so this
// header can be included beside velvik/velvik.h and beside the X11 headers alike.
#pragma once

#include <string>

// How the X server's display power management (DPMS) stands, in words: whether the screen
// may go dark while the program runs.
std::string DisplayPowerSaving();
