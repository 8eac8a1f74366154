// The X11 side: this file includes X11 headers and no header of the framework. The DPMS
// header brings in X11/Xmd.h, whose BOOL cannot live beside the Win32-shaped BOOL that
// velvik/velvik.h brings in, in whichever order the two are included.
#include "display_power.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

std::string DisplayPowerSaving() {
  Display* X = XOpenDisplay(nullptr);
  if (!X) return "nessun display X";
  int EventBase = 0, ErrorBase = 0;
  std::string Answer = "DPMS assente";
  if (DPMSQueryExtension(X, &EventBase, &ErrorBase) && DPMSCapable(X)) {
    CARD16 Level = 0;
    BOOL Enabled = False;  // X11's BOOL, one byte: in this file there is no other
    DPMSInfo(X, &Level, &Enabled);
    Answer = Enabled ? "lo schermo pu\xF2 spegnersi" : "lo schermo resta acceso";
  }
  XCloseDisplay(X);
  return Answer;
}
