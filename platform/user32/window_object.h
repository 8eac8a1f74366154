// Internal: the objects behind window handles, and what the user32 sources share.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/types.h"
#include "platform/user32/child_state.h"
#include "platform/user32/scale.h"

namespace platform {

// Initialises SDL's video subsystem once (user32/video.cpp); false, with the reason on
// standard error the first time, when no display can be opened.
bool EnsureVideo();
// Loads the OpenGL library, once, before the first window that may hold a rendering context.
void EnsureOpenGLLibrary();
// True when the video driver is SDL's Wayland driver.
bool VideoIsWayland();
// True when the video driver shows windows to a user (not SDL's offscreen or dummy driver).
bool VideoShowsWindows();
// On Wayland, where SDL turns a lost connection to the compositor into SDL_QUIT: when `e` is
// that, the program ends with a message on standard error and exit code 1, as on X11. `any`:
// one of the program's SDL windows (nullptr: its top-level windows are looked at).
void EndIfDisplayLost(const SDL_Event& e, SDL_Window* any);
// The program's name, for messages on standard error.
const char* ProgramName();

// SIGINT and SIGTERM (user32/signals.cpp): handlers installed with the video subsystem,
// the signal noted and not yet taken (0: none), taking it, and ending the program by it.
void InstallSignalHandlers();
int PendingSignal();
int TakeSignal();
[[noreturn]] void EndBySignal(int sig);

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HICON iconSmall = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  ATOM atom = 0;
};

// The class registered under `name` (case-insensitive), or nullptr.
const WindowClass* FindClass(const char* name);

// An SDL window shared by the window that made it and the GL contexts made on it: a
// context may outlive its window's handle, and its drawable must stay valid until then.
using SdlWindowPtr = std::shared_ptr<SDL_Window>;

struct Window : HandleObject {
  static constexpr Kind kKind = Kind::Window;

  HWND self = 0;
  WindowClass cls;          // a copy: unregistering the class does not break the window
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;    // GWLP_USERDATA
  std::string title;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = 0;          // 0 for a top-level window
  UINT id = 0;              // control identifier of a child window
  SdlWindowPtr sdl;         // top-level windows only
  Presentation present;     // how a top-level window's client area is shown (scale.h)
  std::string noOpenGL;     // why OpenGL cannot draw in the window (empty: it can)
  RECT rect = {0, 0, 0, 0}; // outer rectangle in the program's units: on the screen (top-level) or in the parent's client area (child)
  bool visible = false;
  bool placeByDesktop = false;  // made with CW_USEDEFAULT: the window manager places it
  bool minimized = false;   // iconified: no client area, drawing goes to a stand-in (opengl32/wgl.cpp)
  bool invalid = false;     // needs a WM_PAINT
  bool erase = false;       // BeginPaint sends WM_ERASEBKGND first (shown, or invalidated with erase)
  bool drawn = false;       // a frame has been swapped to the screen
  bool sizeSent = false;    // a WM_SIZE has told the client size below
  SIZE sentSize = {0, 0};
  bool placeSent = false;   // a WM_MOVE has told the client area's origin below
  POINT sentPlace = {0, 0};
  bool destroying = false;
  int pixelFormat = 0;      // chosen by SetPixelFormat, once
  HDC dc = 0;               // the window's own device context
  std::vector<HWND> children;
  ChildState extra;         // properties, window region, painted pixels of a child
};

Window* FindWindow(HWND wnd);
// The top-level window that owns the SDL window with this id, or nullptr.
Window* WindowFromSdlId(Uint32 id);
// Every top-level window, oldest first.
const std::vector<HWND>& TopLevelWindows();
// Top-level window owning `wnd` (itself when it has no parent).
Window* TopLevelOf(Window* w);

// Puts the program's shown topmost windows (WS_EX_TOPMOST) back above its others after one
// of those was raised, where no window manager keeps them there (placement.cpp).
void KeepTopmostAbove();

// For a shown top-level window of fixed size (no WS_THICKFRAME) on Wayland: its client size
// `width` x `height` (in SDL's units) becomes its least and greatest, so that the compositor knows it is of
// fixed size (a tiling one floats it), as X11's size hints (SDL's) tell a window manager;
// 0 x 0 for none (full screen). A compositor that sizes it otherwise all the same is
// followed, and the program told (WM_SIZE).
void FixSize(Window* w, int width, int height);

// Makes top-level window `w`'s SDL window again with a drawable of `samples` samples a pixel
// (its pixel format, set before any rendering context was made on it), at its place and
// size, shown again if it was; false, the window as it was, where the driver has no such
// drawable.
bool RemakeForPixelFormat(Window* w, int samples);

// Puts top-level window `w` in the window manager's full-screen state while its rectangle
// covers a whole monitor, and takes it out when it no longer does; true while it is in it.
bool FitFullScreen(Window* w);

// Follows the window manager's minimizing and restoring of `w` as Win32 reports it: a
// WM_SIZE (SIZE_MINIMIZED with no client area, then SIZE_RESTORED or SIZE_MAXIMIZED and a
// repaint), and the window's rendering context drawing on a stand-in while it is minimized.
void NoteMinimized(Window* w, bool minimized);
// Sends `w` a WM_SIZE when its client size differs from what the last one said (after
// creation, when the window manager or the program resizes it).
void NoteClientSize(Window* w);
// WM_MOVE with the client area's origin (on the screen; in the parent's client area for a
// child window), when it is not the one last told.
void NoteClientPlace(Window* w);
// The client size of `w` as its rectangle and style give it, before the window manager's say.
SIZE NominalClientSize(const Window* w);
// Makes the current rendering context draw where its window's pixels are now: the window,
// or while it is minimized a 1 x 1 unshown stand-in of the same pixel format
// (opengl32/wgl.cpp).
void FollowDrawable(Window* w);

// The monitors in screen coordinates in SDL's units, the primary one first, its top-left
// corner at (0, 0) as in Win32 (user32/monitors.cpp); and where that corner is in the window
// system's coordinates (what SDL and X take): a screen point p is p + SystemOrigin() there.
// scale.h gives them in the program's units.
std::vector<RECT> MonitorRects();
POINT SystemOrigin();

// Client-area origin of `w` on the screen, in the program's units.
POINT ClientOrigin(const Window* w);

// Called by DestroyWindow to release the window's device context.
void ReleaseWindowDC(Window* w);

// True while a WM_QUIT waits for the program's loop (user32/messages.cpp).
bool QuitPending();

// The message queue (user32/queue.cpp).
// Posts a message as PostMessage does: false when the posted messages fill their ring.
bool QueuePost(const MSG& msg);
// Queues a key, button or move message from the devices, merging moves and auto-repeated
// key-downs (`autoRepeat`) into waiting ones; a full queue holds input back, never loses it.
void QueueInput(const MSG& msg, bool autoRepeat);
// Queues the close command for a window (its close button, SIGINT, SIGTERM): WM_SYSCOMMAND
// with SC_CLOSE, which default processing turns into WM_CLOSE; unless one is waiting.
void QueueClose(HWND wnd, DWORD time);
// The waiting messages in the order they are taken (index 0 first): posted messages
// before input, each kind oldest first; and their removal.
std::size_t QueueCount();
const MSG& QueueAt(std::size_t i);
void QueueRemove(std::size_t i);
// Moves every pending SDL event into the queue as window messages.
void PumpSdlEvents();
// Set by DefWindowProc when it is given SC_SCREENSAVE or SC_MONITORPOWER: the window let
// the screen saver or the power saving through.
bool& idleCommandLetThrough();
// The cursor shown or hidden as ShowCursor's counter says, once the display is open.
void ApplyCursorShown();
// Wait (at most `ms` milliseconds) for an SDL event and translate it.
void WaitSdlEvent(int ms);
// Translates one SDL event into window messages.
void TranslateSdlEvent(const SDL_Event& e);
// Removes every queued message addressed to `wnd`.
void QueueForget(HWND wnd);

// The window holding the mouse capture (0 when none).
HWND CaptureWindow();
// Called when a window dies, so capture and focus do not point at it.
void InputForget(HWND wnd);

// Key state (user32/key_state.cpp): a key or button message as it arrives, and as the
// program takes it from the queue.
void NoteInputArrived(const MSG& msg);
void NoteInputTaken(const MSG& msg);
// The lock keys' toggled states as the keyboard has them (GetKeyState's low bit).
void NoteLockKeys(bool caps, bool num);

// Timers (user32/timers.cpp): a WM_TIMER for `wnd` (0: any window) due now, made and, with
// `remove`, restarted; and the milliseconds until the next one is due (`limit` at most).
bool TakeTimer(MSG* msg, HWND wnd, bool remove);
int MillisecondsToNextTimer(int limit);

// Virtual-key code of an SDL key (0 when it has none).
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

// Converts Windows-1252 text to UTF-8.
std::string Cp1252ToUtf8(const char* text);

}  // namespace platform
