// The layer's direct requests to the X server (see x11.h).
#include "platform/user32/x11.h"

#include <SDL_syswm.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gdi32/code_page.h"
#include "platform/user32/window_object.h"

namespace platform::x11 {
namespace {

bool on_x11 = false;

struct Native {
  Display* display = nullptr;
  ::Window window = 0;
};

bool NativeOf(SDL_Window* w, Native* n) {
  if (!on_x11 || !w) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  n->display = info.info.x11.display;
  n->window = info.info.x11.window;
  return n->display != nullptr;
}

// Xlib calls this when the connection is gone; it must not return. Nothing else may touch
// the display now, so the program ends without running its exit handlers.
int OnConnectionLost(Display* display) {
  std::fprintf(stderr, "%s: lost the connection to the display %s\n", ProgramName(),
               display ? DisplayString(display) : "");
  std::fflush(stdout);
  _exit(1);
}

XErrorHandler previousErrorHandler = nullptr;

// SDL wakes its event wait with a message to the waiting window, sent on a connection of
// its own. When that window is destroyed on the main connection just after, the server may
// take the destruction first, and the message fails with BadWindow: there is nothing left
// to wake, so that error is dropped. While `trappedErrors` is set, errors of the layer's own
// requests are counted there, not reported. Every other error goes on as before (by default
// it ends the program).
int* trappedErrors = nullptr;

int OnXError(Display* display, XErrorEvent* e) {
  constexpr unsigned char kSendEvent = 25;  // X_SendEvent (Xproto.h clashes with BOOL)
  if (e->error_code == BadWindow && e->request_code == kSendEvent) return 0;
  if (trappedErrors) {
    ++*trappedErrors;
    return 0;
  }
  return previousErrorHandler ? previousErrorHandler(display, e) : 0;
}

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Focus can only go to a window that is on the screen (else the request is an X error,
// which ends the program).
bool Viewable(Display* d, ::Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// The window a window manager names in _NET_SUPPORTING_WM_CHECK on `w` (0: none).
::Window CheckWindow(Display* d, ::Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window check = 0;
  if (XGetWindowProperty(d, w, Intern(d, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && count == 1 && data)
    check = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return check;
}

// A running window manager names a window of its own on the root, which names itself; one
// that crashed leaves the root's property behind, naming a window that is gone.
bool HasWindowManager(Display* d) {
  const ::Window check = CheckWindow(d, DefaultRootWindow(d));
  if (!check) return false;
  int errors = 0;
  XSync(d, False);
  trappedErrors = &errors;
  const bool alive = CheckWindow(d, check) == check;
  XSync(d, False);
  trappedErrors = nullptr;
  return alive && errors == 0;
}

// True when the keyboard focus is on `w` or a window inside it.
bool HasFocus(Display* d, ::Window w) {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  for (::Window at = focus; at && at != PointerRoot;) {
    if (at == w) return true;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, at, &root, &parent, &children, &n)) break;
    if (children) XFree(children);
    at = parent == root ? 0 : parent;
  }
  return false;
}

// The last X key event, until the SDL key event made from it is translated.
struct PendingKey {
  Display* display = nullptr;
  ::Window window = 0;
  int type = 0;
  unsigned keycode = 0;
  unsigned state = 0;
} pending;

// The program's last user input in the X server's time (0: none yet), and the start-up
// the launcher told of (DESKTOP_STARTUP_ID): its id, the time of the user's launching in it,
// and whether the launcher has been told the start-up is complete.
unsigned long lastUserTime = 0;
struct Startup {
  std::string id;
  unsigned long time = 0;
  bool done = false;
} startup;

// The time a window manager is given for the user's latest input to the program (0: none known).
unsigned long UserTime() { return lastUserTime ? lastUserTime : startup.time; }

// Reads the launcher's start-up id once and takes it out of the environment, so that the
// programs this one starts do not claim it.
void TakeStartupId() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  const char* id = std::getenv("DESKTOP_STARTUP_ID");
  if (!id || !*id) return;
  startup.id = id;
  unsetenv("DESKTOP_STARTUP_ID");
  // A launcher that knows the time of the user's action ends the id with "_TIME" and it.
  const std::size_t at = startup.id.rfind("_TIME");
  if (at != std::string::npos && at + 5 < startup.id.size()) {
    char* end = nullptr;
    const unsigned long t = std::strtoul(startup.id.c_str() + at + 5, &end, 10);
    if (end && *end == '\0') startup.time = t;
  }
}

// Tells the launcher and the window manager that the start-up is complete: a "remove"
// message on the root window, in pieces of 20 bytes (the first of type
// _NET_STARTUP_INFO_BEGIN), from a window of the program's.
void EndStartup(Display* d, ::Window from) {
  if (startup.id.empty() || startup.done) return;
  startup.done = true;
  std::string message = "remove: ID=\"";
  for (char c : startup.id) {
    if (c == '"' || c == '\\') message += '\\';
    message += c;
  }
  message += '"';
  message += '\0';
  const Atom begin = Intern(d, "_NET_STARTUP_INFO_BEGIN"), more = Intern(d, "_NET_STARTUP_INFO");
  for (std::size_t at = 0; at < message.size(); at += 20) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = from;
    e.xclient.message_type = at == 0 ? begin : more;
    e.xclient.format = 8;
    std::memcpy(e.xclient.data.b, message.data() + at, std::min<std::size_t>(20, message.size() - at));
    XSendEvent(d, DefaultRootWindow(d), False, PropertyChangeMask, &e);
  }
}

// Asks the window manager to activate `w`, as the program's answer to the user's input at `time`.
void RequestActivation(Display* d, ::Window w, unsigned long time) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = Intern(d, "_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // from an application
  e.xclient.data.l[1] = static_cast<long>(time);
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// Windows the program keeps full screen (KeepFullScreen), and how often the window manager
// has been asked since it last showed the window.
struct KeptFullScreen {
  ::Window window = 0;
  Display* display = nullptr;
  int asked = 0;
  Uint32 recheckAt = 0;  // when to look again after asking (SDL ticks; 0: not asked)
};
std::vector<KeptFullScreen> keptFullScreen;

// The window's _NET_WM_STATE atoms.
std::vector<Atom> NetWmState(Display* d, ::Window w) {
  std::vector<Atom> atoms;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, Intern(d, "_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32 && data) {
    const auto* list = reinterpret_cast<const Atom*>(data);
    atoms.assign(list, list + count);
  }
  if (data) XFree(data);
  return atoms;
}

// The ICCCM state a window manager gives a window it manages (1 normal, 3 iconic; 0: none, as
// before it has taken the window or after it let it go).
long WmState(Display* d, ::Window w) {
  const Atom wmState = Intern(d, "WM_STATE");
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = 0;
  if (XGetWindowProperty(d, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) == Success &&
      type == wmState && format == 32 && count >= 1 && data)
    state = reinterpret_cast<const long*>(data)[0];
  if (data) XFree(data);
  return state;
}

// After the window manager changed a kept window's state: asked again for full screen when it
// shows the window without it, and looked at again a second later. A few times per showing,
// so that a manager that refuses it is not asked without end.
void CheckFullScreen(KeptFullScreen& kept) {
  Display* d = kept.display;
  kept.recheckAt = 0;
  if (WmState(d, kept.window) != NormalState) {
    kept.asked = 0;
    return;
  }
  const std::vector<Atom> state = NetWmState(d, kept.window);
  const Atom fullscreen = Intern(d, "_NET_WM_STATE_FULLSCREEN");
  const Atom hidden = Intern(d, "_NET_WM_STATE_HIDDEN");
  if (std::find(state.begin(), state.end(), fullscreen) != state.end() ||
      std::find(state.begin(), state.end(), hidden) != state.end() || kept.asked >= 3)
    return;
  // First asked as SDL asks (a request of its own may still be on its way to the manager);
  // then taken out and put back: a manager that left the state while it still holds the
  // window full screen (kwin, after it was minimized) ignores a request to add what it has.
  const bool retry = kept.asked++ > 0;
  for (const long action : {0l, 1l}) {  // remove, add
    if (action == 0 && !retry) continue;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = kept.window;
    e.xclient.message_type = Intern(d, "_NET_WM_STATE");
    e.xclient.format = 32;
    e.xclient.data.l[0] = action;
    e.xclient.data.l[1] = static_cast<long>(fullscreen);
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
  XFlush(d);
  kept.recheckAt = SDL_GetTicks() + 1000;
  if (!kept.recheckAt) kept.recheckAt = 1;
}

// RandR, from the library SDL loaded (or loads) for itself, so that the layer links no
// more libraries than SDL does. Events of the extension start at `event`.
struct RandR {
  decltype(&XRRQueryExtension) query = nullptr;
  decltype(&XRRSelectInput) select = nullptr;
  decltype(&XRRGetMonitors) monitors = nullptr;
  decltype(&XRRFreeMonitors) free = nullptr;
  int event = -1;
} randr;

Display* display = nullptr;  // SDL's connection
std::vector<SDL_Rect> monitors;
bool monitorsChanged = false;

void ReadMonitors() {
  if (!display || !randr.monitors) return;
  int count = 0;
  XRRMonitorInfo* info = randr.monitors(display, DefaultRootWindow(display), True, &count);
  std::vector<SDL_Rect> now;
  for (int i = 0; info && i < count; ++i) {
    const SDL_Rect r = {info[i].x, info[i].y, info[i].width, info[i].height};
    if (info[i].primary) now.insert(now.begin(), r);
    else now.push_back(r);
  }
  if (info) randr.free(info);
  if (now.empty()) now.push_back({0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))});
  const auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  if (!std::equal(now.begin(), now.end(), monitors.begin(), monitors.end(), same)) {
    monitorsChanged = !monitors.empty();
    monitors = std::move(now);
  }
}

// Finds SDL's connection (through a first, unshown window) and RandR on it, reads the
// monitors and asks to be told of their changes.
void WatchMonitors() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  Native n;
  if (probe && NativeOf(probe, &n)) display = n.display;
  if (probe) SDL_DestroyWindow(probe);
  if (!display) return;
  void* library = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library) {
    randr.query = reinterpret_cast<decltype(randr.query)>(dlsym(library, "XRRQueryExtension"));
    randr.select = reinterpret_cast<decltype(randr.select)>(dlsym(library, "XRRSelectInput"));
    randr.monitors = reinterpret_cast<decltype(randr.monitors)>(dlsym(library, "XRRGetMonitors"));
    randr.free = reinterpret_cast<decltype(randr.free)>(dlsym(library, "XRRFreeMonitors"));
  }
  int error = 0;
  if (!randr.query || !randr.select || !randr.monitors || !randr.free || !randr.query(display, &randr.event, &error)) {
    randr = {};
  } else {
    // SDL asks for output changes on the same connection: its selection is kept in this one.
    randr.select(display, DefaultRootWindow(display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  }
  ReadMonitors();
  monitorsChanged = false;
}

}  // namespace

const std::vector<SDL_Rect>& Monitors() { return monitors; }

void LookAgain() {
  for (KeptFullScreen& kept : keptFullScreen)
    if (kept.recheckAt && SDL_TICKS_PASSED(SDL_GetTicks(), kept.recheckAt)) CheckFullScreen(kept);
}

bool TakeMonitorsChanged() {
  const bool changed = monitorsChanged;
  monitorsChanged = false;
  return changed;
}

void KeepFullScreen(SDL_Window* w, bool keep) {
  Native n;
  if (!NativeOf(w, &n)) return;
  const auto at = std::find_if(keptFullScreen.begin(), keptFullScreen.end(),
                               [&](const KeptFullScreen& k) { return k.window == n.window; });
  if (keep && at == keptFullScreen.end()) keptFullScreen.push_back({n.window, n.display, 0, 0});
  if (!keep && at != keptFullScreen.end()) keptFullScreen.erase(at);
}

void BeforeFirstShow(SDL_Window* w) {
  Native n;
  if (!NativeOf(w, &n)) return;
  Display* d = n.display;
  if (const unsigned long time = UserTime()) {
    const long value = static_cast<long>(time);
    XChangeProperty(d, n.window, Intern(d, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
  }
  if (!startup.id.empty()) {
    XChangeProperty(d, n.window, Intern(d, "_NET_STARTUP_ID"), Intern(d, "UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(startup.id.data()), static_cast<int>(startup.id.size()));
  }
  XFlush(d);
}

void AfterFirstShow(SDL_Window* w, bool activate) {
  Native n;
  if (!NativeOf(w, &n)) return;
  EndStartup(n.display, n.window);
  if (activate && UserTime() && HasWindowManager(n.display)) RequestActivation(n.display, n.window, UserTime());
  XFlush(n.display);
}

void VideoStarted() {
  const char* driver = SDL_GetCurrentVideoDriver();
  on_x11 = driver && std::strcmp(driver, "x11") == 0;
  if (!on_x11) return;
  TakeStartupId();
  XSetIOErrorHandler(OnConnectionLost);
  // Installed once: the handlers are the process's, for every connection (SDL's own too).
  static const bool installed = [] {
    previousErrorHandler = XSetErrorHandler(OnXError);
    return true;
  }();
  (void)installed;
  // The X events behind key events tell the keyboard group in force (KeyInLayout).
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  WatchMonitors();
}

void Background(SDL_Window* w, unsigned long rgb, bool clear) {
  Native n;
  if (!NativeOf(w, &n)) return;
  XWindowAttributes a;
  if (!XGetWindowAttributes(n.display, n.window, &a) || !a.visual) return;
  // Each 8-bit component scaled into its mask; bits outside the three (an alpha channel)
  // set, so the colour is opaque.
  const auto put = [](unsigned long value, unsigned long mask) {
    if (!mask) return 0ul;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return ((value * max + 127) / 255 << shift) & mask;
  };
  const Visual* v = a.visual;
  unsigned long pixel = put(rgb & 0xFF, v->red_mask) | put((rgb >> 8) & 0xFF, v->green_mask) |
                        put((rgb >> 16) & 0xFF, v->blue_mask);
  if (a.depth > 24 && a.depth < 64) pixel |= ((1ul << a.depth) - 1) & ~(v->red_mask | v->green_mask | v->blue_mask);
  XSetWindowBackground(n.display, n.window, pixel);
  if (clear) XClearWindow(n.display, n.window);
  XFlush(n.display);
}

void LeavePlacementToWindowManager(SDL_Window* w) {
  Native n;
  if (!NativeOf(w, &n)) return;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  if (XGetWMNormalHints(n.display, n.window, hints, &supplied)) {
    hints->flags &= ~(USPosition | PPosition);
    XSetWMNormalHints(n.display, n.window, hints);
    XFlush(n.display);
  }
  XFree(hints);
}

void Restack(SDL_Window* w, SDL_Window* sibling, bool top) {
  Native n, below;
  if (!NativeOf(w, &n)) return;
  XWindowChanges changes{};
  unsigned mask = CWStackMode;
  changes.stack_mode = top ? Above : Below;
  if (NativeOf(sibling, &below)) {
    changes.sibling = below.window;
    changes.stack_mode = Below;
    mask |= CWSibling;
  }
  XReconfigureWMWindow(n.display, n.window, DefaultScreen(n.display), mask, &changes);
  XFlush(n.display);
}

void KeepAbove(const std::vector<SDL_Window*>& above) {
  Native first;
  if (above.empty() || !NativeOf(above.front(), &first) || HasWindowManager(first.display)) return;
  Display* d = first.display;
  std::vector<::Window> ours;
  for (SDL_Window* w : above) {
    Native n;
    if (NativeOf(w, &n)) ours.push_back(n.window);
  }
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return;
  // From the bottom up, so that they keep their order among themselves.
  for (unsigned i = 0; i < count; ++i)
    if (std::find(ours.begin(), ours.end(), children[i]) != ours.end()) XRaiseWindow(d, children[i]);
  if (children) XFree(children);
  XFlush(d);
}

void FocusOnClick(SDL_Window* w) {
  Native n;
  if (!NativeOf(w, &n) || HasWindowManager(n.display) || HasFocus(n.display, n.window)) return;
  if (Viewable(n.display, n.window)) XSetInputFocus(n.display, n.window, RevertToPointerRoot, CurrentTime);
  XFlush(n.display);
}

LockKeys LockKeysNow(SDL_Window* any) {
  LockKeys keys;
  Native n;
  XkbStateRec state;
  if (!NativeOf(any, &n) || XkbGetState(n.display, XkbUseCoreKbd, &state) != Success) return keys;
  // Num Lock is whichever modifier the keymap binds it to (Mod2 on most).
  const unsigned numMask = XkbKeysymToModifiers(n.display, XK_Num_Lock);
  keys.known = true;
  keys.caps = (state.locked_mods & LockMask) != 0;
  keys.num = numMask != 0 && (state.locked_mods & numMask) != 0;
  return keys;
}

namespace {

// The Xft.dpi resource of `d`'s desktop as it is now (Xlib's copy of the resources is from
// when it connected); 96 when unset.
double ResourceDpi(Display* d) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  double dpi = 96;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 8) {
    const std::string db(reinterpret_cast<const char*>(data), count);
    std::size_t at = 0;
    while (at < db.size()) {
      std::size_t end = db.find('\n', at);
      if (end == std::string::npos) end = db.size();
      const std::string line = db.substr(at, end - at);
      if (line.rfind("Xft.dpi:", 0) == 0) {
        const double v = std::strtod(line.c_str() + 8, nullptr);
        if (v >= 24 && v <= 960) dpi = v;
      }
      at = end + 1;
    }
  }
  if (data) XFree(data);
  return dpi;
}

// A connection of the layer's own to the display, for what needs no window (the desktop's
// resources), opened once: SDL's is reached only through a window, and a window made for
// this would be one more of the program's for the window manager and for SDL.
Display* Own() {
  static Display* own = nullptr;
  static bool tried = false;
  if (!tried && on_x11) {
    tried = true;
    own = XOpenDisplay(nullptr);
  }
  return own;
}

bool watching = false;

// The XScreenSaver extension (the user's idle time) and DPMS (the power-saving timeouts),
// from the libraries SDL loads for itself, so that the layer links no more than SDL does.
struct Idle {
  decltype(&XScreenSaverQueryExtension) saverQuery = nullptr;
  decltype(&XScreenSaverAllocInfo) alloc = nullptr;
  decltype(&XScreenSaverQueryInfo) info = nullptr;
  // DPMS's calls, declared here: its header brings Xmd.h's BOOL, which is not the layer's.
  int (*dpmsQuery)(Display*, int*, int*) = nullptr;
  int (*dpmsInfo)(Display*, unsigned short* level, unsigned char* enabled) = nullptr;
  int (*dpmsTimeouts)(Display*, unsigned short* standby, unsigned short* suspend, unsigned short* off) = nullptr;
  XScreenSaverInfo* record = nullptr;  // allocated once, read into on every look
  bool dpms = false;
};

Idle* IdleExtensions() {
  static Idle idle;
  static bool tried = false;
  Display* d = Own();
  if (tried || !d) return idle.record ? &idle : nullptr;
  tried = true;
  if (void* xss = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL)) {
    idle.saverQuery = reinterpret_cast<decltype(idle.saverQuery)>(dlsym(xss, "XScreenSaverQueryExtension"));
    idle.alloc = reinterpret_cast<decltype(idle.alloc)>(dlsym(xss, "XScreenSaverAllocInfo"));
    idle.info = reinterpret_cast<decltype(idle.info)>(dlsym(xss, "XScreenSaverQueryInfo"));
  }
  int event = 0, error = 0;
  if (!idle.saverQuery || !idle.alloc || !idle.info || !idle.saverQuery(d, &event, &error)) return nullptr;
  idle.record = idle.alloc();
  if (!idle.record) return nullptr;
  if (void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL)) {
    idle.dpmsQuery = reinterpret_cast<decltype(idle.dpmsQuery)>(dlsym(xext, "DPMSQueryExtension"));
    idle.dpmsInfo = reinterpret_cast<decltype(idle.dpmsInfo)>(dlsym(xext, "DPMSInfo"));
    idle.dpmsTimeouts = reinterpret_cast<decltype(idle.dpmsTimeouts)>(dlsym(xext, "DPMSGetTimeouts"));
    idle.dpms = idle.dpmsQuery && idle.dpmsInfo && idle.dpmsTimeouts && idle.dpmsQuery(d, &event, &error);
  }
  return &idle;
}

}  // namespace

IdleDue IdleNow(unsigned marginMs) {
  IdleDue due;
  Idle* idle = on_x11 ? IdleExtensions() : nullptr;
  if (!idle) return due;
  Display* d = Own();
  if (!idle->info(d, DefaultRootWindow(d), idle->record) || idle->record->state == ScreenSaverDisabled) return due;
  const unsigned long idleMs = idle->record->idle;
  const auto dueAt = [&](unsigned long timeoutS) { return timeoutS > 0 && idleMs + marginMs >= timeoutS * 1000; };
  int timeout = 0, interval = 0, blanking = 0, exposures = 0;
  XGetScreenSaver(d, &timeout, &interval, &blanking, &exposures);
  due.saver = idle->record->state == ScreenSaverOff && timeout > 0 && dueAt(static_cast<unsigned long>(timeout));
  unsigned short level = 0, standby = 0, suspend = 0, off = 0;
  unsigned char enabled = 0;
  constexpr unsigned short kDpmsOn = 0;  // DPMSModeOn
  if (idle->dpms && idle->dpmsInfo(d, &level, &enabled) && enabled && level == kDpmsOn &&
      idle->dpmsTimeouts(d, &standby, &suspend, &off)) {
    if (dueAt(standby) || dueAt(suspend)) due.power = 1;
    if (dueAt(off) && !(standby && standby < off) && !(suspend && suspend < off)) due.power = 2;
  }
  due.idle = due.saver || due.power != 0;
  return due;
}

void PutOffIdle() {
  if (Display* d = on_x11 ? Own() : nullptr) {
    XResetScreenSaver(d);
    XFlush(d);
  }
}

double ScreenDpi(SDL_Window* any) {
  Native n;
  return NativeOf(any, &n) ? ResourceDpi(n.display) : 96;
}

double DesktopDpi() {
  Display* d = Own();
  return d ? ResourceDpi(d) : 96;
}

void WatchResources() {
  Display* d = Own();
  if (watching || !d) return;
  watching = true;
  XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
  XFlush(d);
}

bool TakeResourcesChanged() {
  Display* d = Own();
  if (!watching || !d) return false;
  bool changed = false;
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    changed |= e.type == PropertyNotify && e.xproperty.atom == XA_RESOURCE_MANAGER;
  }
  return changed;
}

void TitleInLatin1(SDL_Window* w, const char* cp1252) {
  Native n;
  if (!NativeOf(w, &n) || !cp1252) return;
  std::string latin1;
  for (const char* p = cp1252; *p; ++p) {
    const std::uint32_t c = Cp1252ToUnicode(static_cast<std::uint8_t>(*p));
    latin1 += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  const auto* data = reinterpret_cast<const unsigned char*>(latin1.data());
  const int size = static_cast<int>(latin1.size());
  XChangeProperty(n.display, n.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, data, size);
  XChangeProperty(n.display, n.window, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace, data, size);
  XFlush(n.display);
}

void DialogHints(SDL_Window* box, SDL_Window* owner, bool closable) {
  Native n;
  if (!NativeOf(box, &n)) return;
  Display* d = n.display;
  // Motif hints: functions move (and close), decorations border, title and window menu.
  enum : unsigned long { kFunctions = 1, kDecorations = 2, kMove = 4, kClose = 32, kBorder = 2, kTitle = 8, kMenu = 16 };
  const unsigned long hints[5] = {kFunctions | kDecorations, kMove | (closable ? kClose : 0ul), kBorder | kTitle | kMenu,
                                  0, 0};
  const Atom motif = Intern(d, "_MOTIF_WM_HINTS");
  XChangeProperty(d, n.window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
  Native o;
  if (NativeOf(owner, &o)) XSetTransientForHint(d, n.window, o.window);
  XFlush(d);
}

FocusMemo TakeFocus(SDL_Window* w, bool activate) {
  FocusMemo memo;
  Native n;
  if (!NativeOf(w, &n)) return memo;
  Display* d = n.display;
  ::Window before = 0;
  int revert = 0;
  XGetInputFocus(d, &before, &revert);
  memo = {d, before, !HasWindowManager(d)};
  XRaiseWindow(d, n.window);
  if (Viewable(d, n.window)) XSetInputFocus(d, n.window, RevertToParent, CurrentTime);
  // The window manager is told too, as a program activating its own window tells it.
  if (!memo.restore && activate) RequestActivation(d, n.window, UserTime());
  XFlush(d);
  return memo;
}

void GiveFocusBack(const FocusMemo& memo, SDL_Window* next) {
  if (!memo.restore || !on_x11) return;
  auto* d = static_cast<Display*>(memo.display);
  Native n;
  if (memo.window == PointerRoot || memo.window == None)
    XSetInputFocus(d, memo.window, RevertToPointerRoot, CurrentTime);
  else if (NativeOf(next, &n) && Viewable(d, n.window))
    XSetInputFocus(d, n.window, RevertToPointerRoot, CurrentTime);
  else
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
  XFlush(d);
}

void NoteEvent(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& e = msg->msg.x11.event;
  if (randr.event >= 0 && (e.type == randr.event + RRScreenChangeNotify || e.type == randr.event + RRNotify))
    ReadMonitors();
  // The user's input to any of the program's windows (SDL notes it on that window alone).
  if (e.type == KeyPress) lastUserTime = e.xkey.time;
  if (e.type == ButtonPress) lastUserTime = e.xbutton.time;
  // A kept window's state looked at again whenever the window manager changes it, maps the
  // window or places it.
  if (!keptFullScreen.empty()) {
    Display* d = e.xany.display;
    ::Window changed = 0;
    if (e.type == PropertyNotify &&
        (e.xproperty.atom == Intern(d, "WM_STATE") || e.xproperty.atom == Intern(d, "_NET_WM_STATE")))
      changed = e.xproperty.window;
    if (e.type == MapNotify) changed = e.xmap.window;
    if (e.type == ConfigureNotify) changed = e.xconfigure.window;
    for (KeptFullScreen& kept : keptFullScreen)
      if (changed && kept.window == changed) CheckFullScreen(kept);
  }
  if (e.type == KeyPress || e.type == KeyRelease) {
    pending = {e.xkey.display, e.xkey.window, e.type, e.xkey.keycode, e.xkey.state};
  } else {
    pending = {};
  }
}

LayoutKey KeyInLayout(const SDL_KeyboardEvent& k, SDL_Window* w) {
  LayoutKey result;
  const PendingKey key = pending;
  pending = {};
  Native n;
  if (!key.display || !NativeOf(w, &n) || key.window != n.window) return result;
  if (key.type != (k.type == SDL_KEYDOWN ? KeyPress : KeyRelease)) return result;
  // The group in force is in the event's state (bits 13 and 14); level 0: no modifier.
  const int group = static_cast<int>((key.state >> 13) & 3);
  const KeySym ks = XkbKeycodeToKeysym(key.display, static_cast<KeyCode>(key.keycode), group, 0);
  if (ks == NoSymbol) return result;
  if (ks >= 0x20 && ks <= 0x7E) {
    result = {true, static_cast<SDL_Keycode>(ks >= 'A' && ks <= 'Z' ? ks - 'A' + 'a' : ks)};
  } else if (ks >= 0xA0 && ks <= 0xFF) {
    // Latin-1 letters: the lower-case code point, as SDL names keys.
    const bool upper = ks >= 0xC0 && ks <= 0xDE && ks != 0xD7;
    result = {true, static_cast<SDL_Keycode>(upper ? ks + 0x20 : ks)};
  } else if (ks < 0xFF00 || (ks & 0xFF000000) == 0x01000000) {
    result = {true, SDLK_UNKNOWN};  // a character of another script
  }
  return result;
}

}  // namespace platform::x11
