// The program's awareness of the desktop's dots per inch, as Win32's calls declare and read
// it (the mechanism is scale.cpp's).
#include "platform/kernel32.h"
#include "platform/user32.h"
#include "platform/user32/scale.h"
#include "platform/user32/window_object.h"

namespace {

// The awareness a context value names, and whether it is per-monitor version 2; false for
// a value that names none.
bool Decode(DPI_AWARENESS_CONTEXT value, int* awareness, bool* v2) {
  *v2 = false;
  // Both unaware contexts decode to the same awareness; only AreDpiAwarenessContextsEqual tells
  // the GDI-scaled one apart, by comparing the raw values.
  if (value == DPI_AWARENESS_CONTEXT_UNAWARE || value == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED) {
    *awareness = platform::kUnaware;
  } else if (value == DPI_AWARENESS_CONTEXT_SYSTEM_AWARE) {
    *awareness = platform::kSystemAware;
  } else if (value == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) {
    *awareness = platform::kPerMonitorAware;
  } else if (value == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) {
    *awareness = platform::kPerMonitorAware;
    *v2 = true;
  } else {
    return false;
  }
  return true;
}

// Works as Decode's inverse, for the process or a window; any awareness other than system or
// per-monitor, kUnaware included, gives the plain unaware context, so the GDI-scaled one is never
// returned.
DPI_AWARENESS_CONTEXT Encode(int awareness, bool v2) {
  switch (awareness) {
    case platform::kSystemAware: return DPI_AWARENESS_CONTEXT_SYSTEM_AWARE;
    case platform::kPerMonitorAware:
      return v2 ? DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 : DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE;
    default: return DPI_AWARENESS_CONTEXT_UNAWARE;
  }
}

}  // namespace

BOOL SetProcessDPIAware() {
  // Declares system awareness without version 2 and reports TRUE whatever DeclareAwareness
  // returns.
  platform::DeclareAwareness(platform::kSystemAware, false);
  return TRUE;
}

BOOL IsProcessDPIAware() { return platform::ProcessAwareness() != platform::kUnaware ? TRUE : FALSE; }

BOOL SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT value) {
  int awareness = 0;
  bool v2 = false;
  // An unknown context value fails before anything is declared, with ERROR_INVALID_PARAMETER; a
  // declaration DeclareAwareness refuses gives ERROR_ACCESS_DENIED instead.
  if (!Decode(value, &awareness, &v2)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!platform::DeclareAwareness(awareness, v2)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext() {
  // The thread's context is built from the process's awareness and its version-2 flag.
  return Encode(platform::ProcessAwareness(), platform::ProcessPerMonitorV2());
}

DPI_AWARENESS_CONTEXT GetWindowDpiAwarenessContext(HWND wnd) {
  // A child window answers with its top-level window's awareness; with no top-level window found
  // the result is 0.
  platform::Window* w = platform::TopLevelOf(platform::FindWindow(wnd));
  if (!w) return 0;
  return Encode(w->present.awareness, w->present.perMonitorV2);
}

DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT value) {
  int awareness = 0;
  bool v2 = false;
  // The decoded awareness is cast straight to DPI_AWARENESS; a value Decode rejects gives
  // DPI_AWARENESS_INVALID.
  return Decode(value, &awareness, &v2) ? static_cast<DPI_AWARENESS>(awareness) : DPI_AWARENESS_INVALID;
}

BOOL AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT a, DPI_AWARENESS_CONTEXT b) {
  int awarenessA = 0, awarenessB = 0;
  bool v2A = false, v2B = false;
  // Any undecodable context makes the pair unequal, even two identical invalid values.
  if (!Decode(a, &awarenessA, &v2A) || !Decode(b, &awarenessB, &v2B)) return FALSE;
  // The GDI-scaled unaware context is a context of its own.
  const bool gdiA = a == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, gdiB = b == DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED;
  return awarenessA == awarenessB && v2A == v2B && gdiA == gdiB ? TRUE : FALSE;
}

BOOL IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT value) {
  int awareness = 0;
  bool v2 = false;
  return Decode(value, &awareness, &v2) ? TRUE : FALSE;
}

UINT GetDpiForWindow(HWND wnd) {
  const platform::Window* w = platform::TopLevelOf(platform::FindWindow(wnd));
  // Child windows share their top-level window's DPI; 0 when there is no top-level window.
  return w ? platform::WindowDpi(w) : 0;
}

UINT GetDpiForSystem() {
  // An unaware process always sees USER_DEFAULT_SCREEN_DPI (96); otherwise video is brought up
  // before SystemDpi is asked.
  if (platform::ProcessAwareness() == platform::kUnaware) return USER_DEFAULT_SCREEN_DPI;
  platform::EnsureVideo();
  return platform::SystemDpi();
}
