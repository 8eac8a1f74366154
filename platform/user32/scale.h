// Internal: the program's units and the window system's. Windows shows a program that has
// not declared itself DPI-aware at 96 dots per inch, stretching its windows' pictures by the
// desktop's factor; the layer does the same. Each top-level window keeps how its client area
// maps to SDL's units (its presentation); where it has more pixels than the program sees,
// its picture is drawn at the program's size and shown stretched (opengl32/picture.h).
// Every coordinate that crosses the layer (mouse positions, window rectangles, the cursor,
// the screen's metrics) is converted here, once: the rest of user32 speaks the program's
// units, and SDL's only where it calls SDL.
//
// On X11 SDL's units are the screen's pixels: an unaware program's windows have `scale`
// (the system DPI / 96) pixels for each of the program's. On Wayland they are the
// compositor's units, which it stretches itself for an unaware program; an aware program's
// windows there get SDL's high-density drawables, whose pixels are the program's.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform {

struct Window;

// Win32's DPI_AWARENESS values.
enum Awareness : int { kUnaware = 0, kSystemAware = 1, kPerMonitorAware = 2 };

// How a top-level window's client area is shown, fixed when the window is made from the
// process's awareness then. A client size the program sees whatever SDL's (`fixedClient`)
// is shown the same way, stretched over the window: a display mode other than the
// monitor's is a full-screen window whose client size is the mode's.
struct Presentation {
  double scale = 1;            // SDL units for one of the program's (sizes, places, the screen)
  bool highDensity = false;    // SDL's drawable has more pixels than SDL's units: the program's are those
  SIZE fixedClient = {0, 0};   // the client size the program sees whatever SDL's, when set
  int awareness = kUnaware;    // of the process when the window was made
  bool perMonitorV2 = false;
  UINT dpi = 96;               // the DPI the window was last told (GetDpiForWindow)
};

// The desktop's dots per inch now: Xft.dpi on X11, 96 times the first output's scale on
// Wayland, 96 where nothing is shown to a user.
UINT DesktopDpi();
// The desktop's DPI when the process first asked, kept for the life of the process, as
// Windows keeps the system's for a session.
UINT SystemDpi();

// The process's awareness: declared by a call or by the program's manifest stand-in, or
// taken where OpenGL cannot draw off the screen (said once on standard error).
int ProcessAwareness();
bool ProcessPerMonitorV2();
// Declares the awareness; false once it was declared.
bool DeclareAwareness(int awareness, bool perMonitorV2);

// The presentation of a top-level window made now.
Presentation NewPresentation();
// SDL units for one of the program's in places on the screen, to the process as it is now.
double ScreenScale();
// The primary monitor's size in its real pixels, whatever the program's awareness (0 x 0
// without a display).
SIZE ScreenPixels();

// The display mode the program set on the primary monitor (ChangeDisplaySettingsA), when it
// is not the monitor's own: the size the primary monitor has to the program, and the
// monitor's size in SDL's units when it was set, over which the mode is stretched. While
// one is in force, places on the primary monitor convert in proportion (ScreenToSdl,
// ScreenFromSdl) and MonitorFromSdl gives the primary monitor the mode's size.
struct ProgramMode {
  SIZE size = {0, 0};  // {0, 0}: the monitor's own mode
  SIZE sdl = {0, 0};
  DWORD bitsPerPel = 32;
};
const ProgramMode& CurrentProgramMode();

// Conversions at a factor `s` of SDL units per program unit. Places (a window's corner, a
// point) go to the first SDL unit of the program's unit, and come back as the program unit
// an SDL unit lies in; lengths are rounded. Each undoes the other for s of 1 or more.
int PlaceToSdl(int v, double s);
int PlaceFromSdl(int v, double s);
int LengthToSdl(int v, double s);
int LengthFromSdl(int v, double s);

// Screen coordinates as the program has them (the primary monitor's top-left corner at
// (0, 0), in its units at factor `s`) and as SDL has them (the window system's screen):
// a program's point p is PlaceToSdl(p, s) + SystemOrigin() there.
POINT ScreenToSdl(int x, int y, double s);
POINT ScreenFromSdl(int x, int y, double s);
// A monitor of MonitorRects (SDL's units from the primary's corner) in the program's units,
// each edge rounded; the primary one (at (0, 0)) has the program's display mode's size
// while one is in force.
RECT MonitorFromSdl(const RECT& m, double s);

// Shown top-level window `w`'s client size as the program sees it now, from SDL's: the size
// of the picture it draws.
SIZE ClientSize(const Window* w);
// The program's client pixel shown at (x, y) of `w`'s client area in SDL's units (the point
// may lie outside it, for a captured mouse).
POINT ClientPoint(const Window* w, int x, int y);
// True while `w`'s picture has other pixels than its window: it is shown stretched.
bool ShownStretched(const Window* w);

// GetDpiForWindow's answer for top-level window `w`.
UINT WindowDpi(const Window* w);
// Tells every per-monitor-aware window whose DPI is no longer the one it was told
// (WM_DPICHANGED): after the desktop's setting changed (`desktopChanged`: it is read anew),
// or a window went to an output of another scale.
void NoteDpiChanges(bool desktopChanged);

}  // namespace platform
