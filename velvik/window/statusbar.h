// The main window's optional status bar.
#pragma once

#include "velvik/platform/win32.h"

namespace velvik {

// Creates the status bar of `Parent` with the text "Percorso file", divided into
// MaxStatusItem parts (0..20; a larger count is taken as 20, a negative one as 0) whose
// right edges come from StatusItem. The status window, 0 on failure.
HWND CreateStatusBar(HWND Parent);

}  // namespace velvik
