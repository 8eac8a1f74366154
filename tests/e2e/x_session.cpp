/*
 * Drives an X display for end-to-end tests and runs the programs under test on it. XSession is one
 * Xlib connection: it lists and waits for windows, reads their properties and screen places, fakes
 * pointer and key input through XTEST, sets Xft.dpi on the root, and copies screen pixels into RGB
 * shots. DemoProcess forks a program into a process group of its own, with an edited environment
 * and its output sent to a log file, and reaps it. PrivateDesktop starts an Xvfb or dummy Xorg
 * server, then xrandr monitors, a session bus, a window manager and a panel, in that order,
 * retrying up to three times; Stop ends them newest first. A desktop's display must be up before
 * an XSession opened on it can be used.
 */
#include "tests/e2e/x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace velvik_e2e {

namespace fs = std::filesystem;

// Blocks only the calling thread; every polling loop below sleeps through it.
void Sleep(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

namespace {

// The first source that gives a name wins: VELVIK_E2E_DISPLAY as it is, then the first
// whitespace-separated word of the file named by VELVIK_XVFB_DISPLAY_FILE, then DISPLAY. An
// unreadable or empty file falls through to DISPLAY, and with none of the three the result is an
// empty string.
std::string ReadDisplayName() {
  if (const char* e2e = std::getenv("VELVIK_E2E_DISPLAY")) return e2e;
  if (const char* file = std::getenv("VELVIK_XVFB_DISPLAY_FILE")) {
    std::ifstream in(file);
    std::string name;
    if (in >> name) return name;
  }
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

// Prefers the UTF-8 _NET_WM_NAME, reading up to 1024 32-bit units (4096 bytes), and falls back to
// WM_NAME through XFetchName only when that gives nothing. A window with neither name gets an
// empty string, which the window walks below treat as unnamed.
std::string WindowName(Display* dpy, Window w) {
  Atom net = XInternAtom(dpy, "_NET_WM_NAME", False), utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  std::string name;
  // With UTF8_STRING as the requested type, a property of any other type comes back with no items,
  // so that window's name is taken from WM_NAME instead.
  if (XGetWindowProperty(dpy, w, net, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success &&
      data != nullptr && n > 0) {
    name.assign(reinterpret_cast<char*>(data), n);
  }
  // The buffer is freed whether or not a name was taken from it; assign has already copied the
  // bytes.
  if (data) XFree(data);
  if (name.empty()) {
    char* old = nullptr;
    if (XFetchName(dpy, w, &old) && old) {
      name = old;
      XFree(old);
    }
  }
  return name;
}

}  // namespace

// Windows come and go while they are being looked at: a request about a window that has
// just gone fails, and the failure is simply ignored.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

XSession::XSession() : XSession(ReadDisplayName()) {}

XSession::XSession(const std::string& display) : name_(display) {
  dpy_ = XOpenDisplay(name_.c_str());
  // XSetErrorHandler is global to the process, so from here on every connection uses the ignoring
  // handler, including the connections of other XSession objects.
  XSetErrorHandler(IgnoreXError);
  // A key held by a test must arrive as one press and one release. The server forgets
  // `xset r off` when it resets after its last client has gone, so say it again for as
  // long as this connection is open.
  if (dpy_) XAutoRepeatOff(dpy_);
}

XSession::~XSession() {
  if (dpy_) XCloseDisplay(dpy_);
}

int XSession::screen_width() const { return DisplayWidth(dpy_, DefaultScreen(dpy_)); }
int XSession::screen_height() const { return DisplayHeight(dpy_, DefaultScreen(dpy_)); }

// Lists only the root's direct children that are viewable, in the root's stacking order (bottom
// first). a.x and a.y are relative to the parent, which is the root here. Under a reparenting
// window manager these are frames, which may be unnamed. XSync first makes the server handle this
// connection's earlier requests.
std::vector<WindowInfo> XSession::TopWindows() {
  std::vector<WindowInfo> out;
  Window root_ret, parent;
  Window* kids = nullptr;
  unsigned n = 0;
  XSync(dpy_, False);
  if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root_ret, &parent, &kids, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, kids[i], &a) || a.map_state != IsViewable) continue;
    out.push_back({kids[i], WindowName(dpy_, kids[i]), a.x, a.y, a.width, a.height});
  }
  if (kids) XFree(kids);
  return out;
}

// Polls every 50 ms until the deadline, and the do-while looks at least once, even with a zero
// timeout. The name must match exactly, and the first viewable top-level window with that name is
// returned.
std::optional<WindowInfo> XSession::WaitWindow(const std::string& name, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    for (const WindowInfo& w : TopWindows())
      if (w.name == name) return w;
    Sleep(50ms);
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

// Returns true as soon as one poll finds no viewable top-level window of that name, so a window
// that never appeared counts as gone at once.
bool XSession::WaitNoWindow(const std::string& name, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    bool seen = false;
    for (const WindowInfo& w : TopWindows()) seen = seen || w.name == name;
    if (!seen) return true;
    Sleep(50ms);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

namespace {

// Named, mapped windows at any depth below `w`, with their places on the screen.
// Whether `w` is a frame a window manager's helper client drew for another window and named
// after it (mutter 44 and later on X11: the "mutter-x11-frames" client).
bool IsFrameOfAnother(Display* dpy, Window w) {
  Atom type = None;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  // Only whether the property exists matters. A type of None means it is absent, and one item of
  // any type is enough.
  const bool frame = XGetWindowProperty(dpy, w, XInternAtom(dpy, "_MUTTER_FRAME_FOR", False), 0, 1, False,
                                        AnyPropertyType, &type, &format, &n, &after, &data) == Success &&
                     type != None;
  if (data) XFree(data);
  return frame;
}

// Walks four levels down from `w` (depth 0 to 3) and collects every viewable, named window that is
// not a frame drawn for another client. It also descends into named windows, and each window is
// listed before the windows below it. An unviewable window is skipped together with everything
// inside it.
void FindNamed(Display* dpy, Window w, int depth, std::vector<WindowInfo>* out) {
  Window root_ret, parent;
  Window* kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, w, &root_ret, &parent, &kids, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable) continue;
    const std::string name = WindowName(dpy, kids[i]);
    if (!name.empty() && !IsFrameOfAnother(dpy, kids[i])) {
      int x = 0, y = 0;
      Window child;
      // a.x and a.y are relative to the parent, which below the first level is a frame or another
      // window, so the place is translated into root coordinates.
      XTranslateCoordinates(dpy, kids[i], DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
      out->push_back({kids[i], name, x, y, a.width, a.height});
    }
    // Some window managers name their frames too (i3): the client may be inside a named one.
    if (depth < 3) FindNamed(dpy, kids[i], depth + 1, out);
  }
  if (kids) XFree(kids);
}

}  // namespace

// Unlike WaitWindow, this searches below the top level. It finds a client inside a manager's frame
// and reports the client's own size and its place on the screen. The first match in FindNamed's
// order is returned.
std::optional<WindowInfo> XSession::WaitClient(const std::string& name, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    std::vector<WindowInfo> all;
    XSync(dpy_, False);
    FindNamed(dpy_, DefaultRootWindow(dpy_), 0, &all);
    for (const WindowInfo& w : all)
      if (w.name == name) return w;
    Sleep(50ms);
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

// Returns the atom names in _NET_WM_STATE, up to 64 atoms. An absent property, or one that is not
// of type ATOM, gives an empty list.
std::vector<std::string> XSession::NetWmState(Window w) {
  std::vector<std::string> names;
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format,
                         &n, &after, &data) == Success && data) {
    // Xlib returns format-32 property data as an array of C longs, so the buffer can be read as
    // Atom values whatever the word size.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < n; ++i)
      if (char* name = XGetAtomName(dpy_, atoms[i])) {
        names.emplace_back(name);
        XFree(name);
      }
  }
  if (data) XFree(data);
  return names;
}

// Returns _NET_CLIENT_LIST_STACKING as the window manager publishes it, bottom to top under the
// EWMH. The list is empty when no manager sets it.
std::vector<Window> XSession::Stacking() {
  std::vector<Window> list;
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, "_NET_CLIENT_LIST_STACKING", False), 0,
                         1024, False, XA_WINDOW, &type, &format, &n, &after, &data) == Success && data) {
    const auto* windows = reinterpret_cast<const Window*>(data);
    list.assign(windows, windows + n);
  }
  if (data) XFree(data);
  return list;
}

// Asks the server afresh on each call, so a poller sees the moves and resizes a window manager
// makes. For a window that no longer exists, the ignored error leaves the place and size at zero.
WindowInfo XSession::Place(Window w) {
  WindowInfo info{w, WindowName(dpy_, w), 0, 0, 0, 0};
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return info;
  Window child;
  XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &info.x, &info.y, &child);
  info.width = a.width;
  info.height = a.height;
  return info;
}

void XSession::MovePointer(int x, int y) {
  // Screen -1 means the current screen, and the coordinates are absolute in the root. XSync makes
  // the server process the fake motion before this returns, although the program under test may
  // not yet have handled it.
  XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
  XSync(dpy_, False);
}

void XSession::Button(unsigned button, bool down) {
  XTestFakeButtonEvent(dpy_, button, down ? True : False, CurrentTime);
  XSync(dpy_, False);
}

void XSession::Key(const char* keysym, bool down) {
  // The keysym name goes through XStringToKeysym. A name that is unknown, or that has no key in
  // the current keymap, gives keycode 0.
  const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(keysym));
  XTestFakeKeyEvent(dpy_, code, down ? True : False, CurrentTime);
  XSync(dpy_, False);
}

// Takes a raw keycode, for keys whose keysym depends on the locked group or the layout.
void XSession::KeyAt(unsigned keycode, bool down) {
  XTestFakeKeyEvent(dpy_, keycode, down ? True : False, CurrentTime);
  XSync(dpy_, False);
}

void XSession::LockGroup(unsigned group) {
  // Locks the core keyboard's XKB group, which changes the keysyms the same keycodes produce.
  XkbLockGroup(dpy_, XkbUseCoreKbd, group);
  XSync(dpy_, False);
}

void XSession::Tap(const char* keysym) {
  Key(keysym, true);
  // Keeps the press and the release 30 ms apart, so the program sees them as two separate moments.
  Sleep(30ms);
  Key(keysym, false);
}

// Unlike Key, this delivers synthetic events straight to `w` with XSendEvent, so it ignores focus
// and the pointer position. The events carry send_event set and x and y of 1 in both the window
// and root coordinates.
void XSession::SendKey(Window w, const char* keysym) {
  const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(keysym));
  for (const int type : {KeyPress, KeyRelease}) {
    XEvent ev{};
    ev.xkey.type = type;
    ev.xkey.display = dpy_;
    ev.xkey.window = w;
    ev.xkey.root = DefaultRootWindow(dpy_);
    ev.xkey.subwindow = None;
    ev.xkey.time = CurrentTime;
    ev.xkey.x = ev.xkey.y = 1;
    ev.xkey.x_root = ev.xkey.y_root = 1;
    ev.xkey.same_screen = True;
    ev.xkey.keycode = code;
    // With propagate True, if no client selects the mask on `w`, the event goes up to the nearest
    // ancestor that does.
    XSendEvent(dpy_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
    XSync(dpy_, False);
    Sleep(20ms);
  }
}

// Moves the pointer to the start, presses the button, then moves in `steps` equal moves using
// integer division, so the last move lands exactly on (x1, y1). For example, 400 to 430 in 6 steps
// visits 405, 410, 415, 420, 425, 430. `steps` must be at least 1. The pauses give the program
// frames to take each event.
void XSession::Drag(unsigned button, int x0, int y0, int x1, int y1, int steps) {
  MovePointer(x0, y0);
  Sleep(100ms);
  Button(button, true);
  Sleep(100ms);
  for (int i = 1; i <= steps; ++i) {
    MovePointer(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    Sleep(40ms);
  }
  Sleep(100ms);
  Button(button, false);
}

void XSession::Focus(Window w) {
  // With RevertToParent, focus goes to the parent of `w` if `w` later becomes unviewable.
  XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
  XSync(dpy_, False);
}

// Sends the ICCCM WM_DELETE_WINDOW client message that a window manager sends for its close
// button. With an empty event mask, the event goes to the client that created `w`.
void XSession::RequestClose(Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy_, w, False, NoEventMask, &ev);
  XSync(dpy_, False);
}

// Turning repeat on first saves the server's delay and interval, then sets 500 ms and 33 ms.
// Turning it off restores the saved values only if both are nonzero, so calling off before any on
// leaves the rate as it is.
void XSession::AutoRepeat(bool on) {
  if (on) {
    XkbGetAutoRepeatRate(dpy_, XkbUseCoreKbd, &repeat_delay_, &repeat_interval_);
    XkbSetAutoRepeatRate(dpy_, XkbUseCoreKbd, 500, 33);
    XAutoRepeatOn(dpy_);
  } else {
    XAutoRepeatOff(dpy_);
    if (repeat_delay_ && repeat_interval_) XkbSetAutoRepeatRate(dpy_, XkbUseCoreKbd, repeat_delay_, repeat_interval_);
  }
  XSync(dpy_, False);
}

// Replaces the whole RESOURCE_MANAGER property with a single Xft.dpi line, dropping any other
// resources held there. A dpi of 0 deletes the property, which the tests use for their 96-dpi run.
// The tests set it before starting each program.
void XSession::SetXftDpi(int dpi) {
  if (dpi) {
    const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(dpy_, DefaultRootWindow(dpy_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  } else {
    XDeleteProperty(dpy_, DefaultRootWindow(dpy_), XA_RESOURCE_MANAGER);
  }
  XSync(dpy_, False);
}

// Reads the server's global auto-repeat mode, which the constructor turns off.
bool XSession::AutoRepeating() {
  XKeyboardState state;
  XGetKeyboardControl(dpy_, &state);
  return state.global_auto_repeat == AutoRepeatModeOn;
}

// Reads from the root window, so the shot shows whatever is on screen, including windows over the
// target. A request that is partly off screen is clipped, and the rest of the shot stays zero. For
// example, Grab(-10, 0, 20, 5) fills columns 10 to 19 of the shot from screen columns 0 to 9.
Shot XSession::Grab(int x, int y, int width, int height) {
  // Only the part on the screen is read; the rest stays black.
  Shot s{x, y, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 3)};
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, screen_width()), y1 = std::min(y + height, screen_height());
  if (x1 <= x0 || y1 <= y0) return s;
  // AllPlanes with ZPixmap gives whole pixel values, which XGetPixel returns for decoding by the
  // visual's masks.
  XImage* img = XGetImage(dpy_, DefaultRootWindow(dpy_), x0, y0, static_cast<unsigned>(x1 - x0),
                          static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
  if (!img) return s;
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const unsigned long p = XGetPixel(img, px - x0, py - y0);
      std::uint8_t* d = &s.rgb[(static_cast<std::size_t>(py - y) * width + (px - x)) * 3];
      // Each channel is isolated by its mask and shifted down by the mask's lowest set bit. With
      // the usual 24-bit masks 0xff0000, 0xff00 and 0xff, each channel gives 0 to 255.
      d[0] = static_cast<std::uint8_t>((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
      d[1] = static_cast<std::uint8_t>((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
      d[2] = static_cast<std::uint8_t>((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
    }
  }
  XDestroyImage(img);
  return s;
}

DemoProcess::DemoProcess(const std::vector<std::string>& command, const std::string& dir,
                         const std::string& display, const std::vector<std::string>& changes) {
  // A log of its own, named by this process and run: tests running beside this one may
  // start their programs in the same folder.
  static std::atomic<int> runs{0};
  // For example, demo-4321-2.log for this process's second run. The counter is atomic, so threads
  // starting programs at the same moment get different numbers.
  log_ = (fs::path(dir) / ("demo-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".log")).string();
  // Everything the child needs is prepared here: between fork and exec it makes only
  // async-signal-safe calls (the test process has threads of its own).
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    // DISPLAY and SDL_VIDEODRIVER are dropped from the inherited environment and then set again
    // below, so the child always uses the given display through SDL's X11 driver.
    if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0) env.push_back(v);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("SDL_VIDEODRIVER=x11");
  // Each change is either NAME=value, which replaces every existing NAME, or -NAME, which only
  // removes it. For example, {"-LANG"} unsets LANG.
  for (const std::string& c : changes) {
    const std::string name = c[0] == '-' ? c.substr(1) : c.substr(0, c.find('='));
    env.erase(std::remove_if(env.begin(), env.end(), [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; }),
              env.end());
    if (c[0] != '-') env.push_back(c);
  }
  std::vector<char*> envp;
  // These pointers point into `env` and `command`, which outlive the fork, so the child needs no
  // allocation before exec.
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    // Putting the child in its own process group lets a single kill of -pid end the program and
    // anything it spawned.
    setpgid(0, 0);
    // Exit status 127 marks a failed chdir or exec, and the log may then be empty or absent.
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int fd = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    // execve does not search PATH, so argv[0] must be a path; the tests build one from the demo
    // folder.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // The parent sets the group too, so the group exists before any kill(-pid), even if the child
  // has not yet run setpgid.
  if (pid_ > 0) setpgid(pid_, pid_);
}

DemoProcess::~DemoProcess() {
  // A child whose status is already cached has been reaped, so it is neither killed here nor
  // waited on again.
  if (pid_ > 0 && !status_) {
    kill(-pid_, SIGKILL);
    int st;
    waitpid(pid_, &st, 0);
  }
  // SDL shows message boxes from a child of its own; take any left behind with the group.
  if (pid_ > 0) kill(-pid_, SIGKILL);
}

bool DemoProcess::Running() { return !WaitExit(0ms).has_value(); }

// Polls with WNOHANG every 20 ms and caches the status, so later calls return it without calling
// waitpid. A normal exit gives its code, and death by a signal gives the signal's number negated
// (SIGKILL gives -9). A failed fork gives -1 and a timeout gives nullopt. A 0 ms timeout checks
// exactly once.
std::optional<int> DemoProcess::WaitExit(std::chrono::milliseconds timeout) {
  if (status_) return status_;
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int st = 0;
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -WTERMSIG(st);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    Sleep(20ms);
  }
}

// Reads the whole file on each call, so while the program runs it shows the output written so far.
// A missing file gives an empty string.
std::string DemoProcess::Log() const {
  std::ifstream in(log_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// ---- a desktop of a test's own ----

namespace {

// Starts `argv` with `env` (the test's environment with these changes, as DemoProcess
// takes them), output to `log`; `pipeFd` >= 0 becomes file descriptor 3 of the child.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& changes, const std::string& log,
            int pipeFd = -1) {
  // Keeps the whole inherited environment apart from the changes. Unlike DemoProcess, it forces
  // neither DISPLAY nor SDL_VIDEODRIVER.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& c : changes) {
    const std::string name = c[0] == '-' ? c.substr(1) : c.substr(0, c.find('='));
    env.erase(std::remove_if(env.begin(), env.end(), [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; }),
              env.end());
    if (c[0] != '-') env.push_back(c);
  }
  std::vector<char*> envp, args;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    // A pipe already on descriptor 3 is left alone. Otherwise it is moved there for the -displayfd
    // 3 and --print-address=3 options, which make the child write its answer to descriptor 3.
    if (pipeFd >= 0 && pipeFd != 3) {
      dup2(pipeFd, 3);
      close(pipeFd);
    }
    // execvpe searches PATH, so server and tool names need no folder.
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  // Returns -1 on a failed fork. Callers store it as it is, and Stop skips entries that are not
  // positive.
  return pid;
}

// The first line a child writes into pipe `fd` (within 30 seconds), without its newline.
std::string ReadLine(int fd) {
  std::string line;
  const auto end = std::chrono::steady_clock::now() + 30s;
  // The read end is made non-blocking, so a child that hangs without writing cannot hold the test
  // beyond 30 seconds. End of file or the deadline returns whatever was read, possibly nothing,
  // and callers treat an empty line as failure.
  fcntl(fd, F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < end) {
    char c;
    const ssize_t n = read(fd, &c, 1);
    if (n == 1) {
      if (c == '\n') return line;
      line += c;
    } else if (n == 0) {
      break;
    } else {
      Sleep(20ms);
    }
  }
  return line;
}

// The height of the work area the window manager gives (_NET_WORKAREA), or 0 without one.
long WorkAreaHeight(Display* d) {
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  long height = 0;
  // _NET_WORKAREA holds x, y, width and height for each desktop. Only the first desktop's four
  // values are read, and index 3 is its height.
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                         &type, &format, &n, &after, &data) == Success && data && n >= 4)
    height = reinterpret_cast<const long*>(data)[3];
  if (data) XFree(data);
  return height;
}

bool HasWindowManager(Display* d) {
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  // An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root to one window, so its
  // presence is taken to mean the manager is running.
  const bool has = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                      False, XA_WINDOW, &type, &format, &n, &after, &data) == Success && n == 1;
  if (data) XFree(data);
  return has;
}

// Runs a short command to its end; true when it ended with 0.
bool Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log) {
  // Blocks until the command ends. A failed fork, death by a signal and a nonzero exit all give
  // false.
  const pid_t pid = Spawn(argv, env, log);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The dummy driver's configuration for a screen of width x height: no input devices of
// its own (XTEST's are the only ones), and the mode ranges of any monitor.
std::string DummyXorgConfig(int width, int height) {
  // The Virtual line sets the framebuffer to the given size, which xrandr later divides among the
  // outputs.
  std::ostringstream c;
  c << "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n  Option \"AutoEnableDevices\" \"false\"\n"
       "  Option \"DontVTSwitch\" \"true\"\nEndSection\n"
       "Section \"Device\"\n  Identifier \"card\"\n  Driver \"dummy\"\n  VideoRam 512000\nEndSection\n"
       "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5.0-1000.0\n  VertRefresh 5.0-200.0\nEndSection\n"
       "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"card\"\n  Monitor \"monitor\"\n  DefaultDepth 24\n"
       "  SubSection \"Display\"\n    Depth 24\n    Virtual "
    << width << " " << height << "\n  EndSubSection\nEndSection\n";
  return c.str();
}

}  // namespace

// Places monitors side by side from left to right, so the screen takes their summed width and the
// tallest height. For example, 1920x1080 and 1280x1024 give 3200x1080. `primary` is an index into
// `monitors`.
DesktopOptions DesktopOptions::Monitors(std::vector<Monitor> monitors, std::string wm, std::size_t primary) {
  int width = 0, height = 0;
  for (const Monitor& m : monitors) {
    width += m.width;
    height = std::max(height, m.height);
  }
  DesktopOptions o(width, height, std::move(wm));
  o.monitors = std::move(monitors);
  o.primary = primary;
  return o;
}

PrivateDesktop::PrivateDesktop(const DesktopOptions& o) {
  // A server, bus, window manager or panel that does not come up (a busy machine, a first
  // start) is tried again from nothing, three times in all; then the error says what each
  // try saw.
  std::string seen;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // A failed Start leaves its reason in error_, and Stop then kills what it started and removes
    // its folder, so the next try starts from nothing.
    if (Start(o)) return;
    seen += "\ntry " + std::to_string(attempt) + ": " + error_ + LogTails();
    Stop();
  }
  // After three failures display_ stays empty, and error_ holds each try's reason with the log
  // tails read before that try's folder was removed.
  error_ = "the desktop did not come up in 3 tries:" + seen;
}

// The last lines of every log of the desktop's programs.
std::string PrivateDesktop::LogTails() const {
  // Takes at most the last 8 lines of each log that exists in the desktop's folder.
  std::string tails;
  for (const char* name : {"server.log", "xorg.log", "xrandr.log", "dbus.log", "wm.log", "panel.log"}) {
    std::ifstream in(dir_ + "/" + name);
    if (!in) continue;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    tails += "\n  " + std::string(name) + ":";
    for (std::size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) tails += "\n    " + lines[i];
  }
  return tails;
}

bool PrivateDesktop::Start(const DesktopOptions& o) {
  error_.clear();
  // mkdtemp fills in the X's in place. If it fails, the desktop works directly in /tmp, which Stop
  // then leaves where it is.
  char pattern[] = "/tmp/velvik-desktop.XXXXXX";
  dir_ = mkdtemp(pattern) ? pattern : "/tmp";
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return false;
  }
  std::vector<std::string> server;
  // Without monitors, the server is a single-screen Xvfb; with monitors, it is Xorg with the dummy
  // driver and its xrandr outputs. -displayfd 3 lets the server pick a free display number and
  // write it to the pipe. -noreset keeps the server running when its last client disconnects.
  if (o.monitors.empty()) {
    server = {"Xvfb", "-displayfd", "3", "-screen", "0",
              std::to_string(o.width) + "x" + std::to_string(o.height) + "x24", "-nolisten", "tcp", "-noreset"};
  } else {
    // Its own configuration only: none from the system's folders, no virtual terminal taken.
    std::ofstream(dir_ + "/xorg.conf") << DummyXorgConfig(o.width, o.height);
    fs::create_directories(dir_ + "/xorg.conf.d");
    server = {"Xorg", "-displayfd", "3", "-config", dir_ + "/xorg.conf", "-configdir", dir_ + "/xorg.conf.d",
              "-logfile", dir_ + "/xorg.log", "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"};
  }
  // Extra server arguments from the options come after the built-in ones.
  server.insert(server.end(), o.serverArgs.begin(), o.serverArgs.end());
  processes_.push_back(Spawn(server, {}, dir_ + "/server.log", fds[1]));
  // The parent closes its copy of the write end, so ReadLine sees end of file if the server exits
  // without writing a number.
  close(fds[1]);
  const std::string number = ReadLine(fds[0]);
  close(fds[0]);
  if (number.empty()) {
    error_ = server[0] + " did not start";
    return false;
  }
  const std::string display = ":" + number;

  std::vector<std::string> env = {"DISPLAY=" + display};
  if (!o.monitors.empty()) {
    // The dummy driver's outputs DUMMY0, DUMMY1...: each given its monitor's mode, side by side.
    std::vector<std::string> layout = {"xrandr", "--fb", std::to_string(o.width) + "x" + std::to_string(o.height)};
    // `left` adds up the widths so each output sits to the right of the one before; for example,
    // 1920 then 1280 gives positions 0x0 and 1920x0.
    int left = 0;
    for (std::size_t i = 0; i < o.monitors.size(); ++i) {
      const std::string output = "DUMMY" + std::to_string(i);
      const std::string mode = std::to_string(o.monitors[i].width) + "x" + std::to_string(o.monitors[i].height);
      // DUMMY0 takes its mode as it is, and only the outputs after it have the mode added first.
      if (i > 0 && !Run({"xrandr", "--addmode", output, mode}, env, dir_ + "/xrandr.log")) {
        error_ = "xrandr could not give " + output + " the mode " + mode;
        return false;
      }
      layout.insert(layout.end(), {"--output", output, "--mode", mode, "--pos", std::to_string(left) + "x0"});
      if (i == o.primary) layout.push_back("--primary");
      left += o.monitors[i].width;
    }
    // The dummy driver finds an output connected once it has a mode, but the server notes
    // that only when the outputs are next probed: a query probes them, and programs that read
    // the server's current state (SDL does) then see every monitor.
    if (!Run(layout, env, dir_ + "/xrandr.log") || !Run({"xrandr", "--query"}, env, dir_ + "/xrandr.log")) {
      error_ = "xrandr could not lay out the monitors";
      return false;
    }
  }
  if (!o.windowManager.empty()) {
    const std::string& wm = o.windowManager;
    // Only these four managers get a session bus; any other, i3 included, runs without
    // DBUS_SESSION_BUS_ADDRESS.
    if (wm == "xfwm4" || wm == "metacity" || wm == "mutter" || wm == "kwin_x11") {
      // These keep their settings on (or talk to) the session bus, whose services (kwin's
      // kglobalaccel) start on the desktop's display.
      if (pipe(fds) != 0) {
        error_ = "no pipe";
        return false;
      }
      processes_.push_back(
          Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, env, dir_ + "/dbus.log", fds[1]));
      close(fds[1]);
      const std::string bus = ReadLine(fds[0]);
      close(fds[0]);
      if (bus.empty()) {
        error_ = "dbus-daemon did not start";
        return false;
      }
      env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    }
    std::vector<std::string> command = {wm};
    // wmEnv is a copy, so variables meant only for the manager do not reach the panel started
    // later.
    std::vector<std::string> wmEnv = env;
    if (wm == "xfwm4") {
      command = {"xfwm4", "--compositor=on"};
    } else if (wm == "i3") {
      // i3 with a configuration of the test's own: no bar, no first-run wizard.
      const std::string config = dir_ + "/i3config";
      std::ofstream(config) << "# i3 config file (v4)\nfont pango:DejaVu Sans 8\nfloating_modifier Mod1\nfocus_follows_mouse no\n";
      command = {"i3", "-c", config};
    } else if (wm == "mutter") {
      // GNOME's window manager on X11, its settings in memory.
      command = {"mutter", "--x11", "--replace"};
      wmEnv.push_back("GSETTINGS_BACKEND=memory");
    } else if (wm == "kwin_x11") {
      // KDE's, without its compositor (nothing to composite with on Xvfb).
      command = {"kwin_x11", "--replace"};
      wmEnv.insert(wmEnv.end(), {"KWIN_COMPOSE=N", "QT_QPA_PLATFORM=xcb"});
    }
    XSession x(display);
    processes_.push_back(Spawn(command, wmEnv, dir_ + "/wm.log"));
    // The pid is kept so that KillWindowManager can end the manager alone.
    windowManager_ = processes_.back();
    // The connection is opened before the manager starts, and it is closed when this block ends.
    if (!x.ok() || !WaitUntil([&] { return HasWindowManager(x.display()); }, 30s)) {
      error_ = wm + " did not start";
      return false;
    }
    Sleep(500ms);  // settled: the manager has taken the screen's existing windows
  }
  if (!o.panel.empty()) {
    const std::string rc = dir_ + "/tint2rc";
    // The panel is kPanelHeight high across every monitor, with a strut that follows its size, so
    // a manager shrinks the work area by that height.
    std::ofstream(rc) << "rounded = 0\nborder_width = 0\nbackground_color = #ff0000 100\n"
                         "border_color = #000000 0\n"
                         "panel_items = C\npanel_size = 100% "
                      << kPanelHeight
                      << "\npanel_margin = 0 0\npanel_padding = 0 0 0\npanel_background_id = 1\n"
                         "panel_position = "
                      << o.panel
                      << " center horizontal\npanel_layer = normal\npanel_monitor = all\n"
                         "strut_policy = follow_size\npanel_dock = 0\nwm_menu = 0\n"
                         "time1_format = %H:%M\nclock_background_id = 0\nclock_font_color = #000000 100\n";
    processes_.push_back(Spawn({"tint2", "-c", rc}, env, dir_ + "/panel.log"));
    XSession x(display);
    // The panel counts as up once a viewable window named tint2 exists at any depth.
    if (!x.ok() || !x.WaitClient("tint2", 30s)) {
      error_ = "tint2 did not start";
      return false;
    }
    // Settled once a window manager has taken the panel's room off the work area.
    if (!o.windowManager.empty() &&
        !WaitUntil([&] { return WorkAreaHeight(x.display()) <= o.height - kPanelHeight; }, 30s)) {
      error_ = o.windowManager + " did not make room for the panel";
      return false;
    }
  }
  // display_ is set only when every step has succeeded, so display() stays empty after a failed
  // try.
  display_ = display;
  return true;
}

PrivateDesktop::~PrivateDesktop() { Stop(); }

// Ends processes newest first, so the panel and manager go before the server they are connected
// to. Each process gets SIGTERM, sent to its group and to itself, then up to 2 seconds (100 x 20
// ms) to exit, then SIGKILL, and is reaped. Entries of -1 are skipped.
void PrivateDesktop::Stop() {
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
    if (*it <= 0) continue;
    kill(-*it, SIGTERM);
    kill(*it, SIGTERM);
    int st;
    for (int i = 0; i < 100 && waitpid(*it, &st, WNOHANG) == 0; ++i) Sleep(20ms);
    kill(-*it, SIGKILL);
    kill(*it, SIGKILL);
    waitpid(*it, &st, 0);
  }
  processes_.clear();
  windowManager_ = -1;
  display_.clear();
  if (!dir_.empty() && dir_ != "/tmp") fs::remove_all(dir_);
  dir_.clear();
}

// Walks up from the focus window through its ancestors, so focus on any window inside `w` also
// counts. The walk stops before the root. A focus of None (0) or PointerRoot matches no window.
bool XSession::HasFocus(Window w) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy_, &focus, &revert);
  for (Window at = focus; at && at != PointerRoot;) {
    if (at == w) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy_, at, &root, &parent, &children, &n)) break;
    if (children) XFree(children);
    at = parent == root ? 0 : parent;
  }
  return false;
}

// Kills the manager's group with no grace period and sets its entry to -1, so Stop skips it.
// Returns true when the process was reaped here.
bool PrivateDesktop::KillWindowManager() {
  if (windowManager_ <= 0) return false;
  kill(-windowManager_, SIGKILL);
  kill(windowManager_, SIGKILL);
  int st;
  const bool ended = waitpid(windowManager_, &st, 0) == windowManager_;
  for (pid_t& p : processes_)
    if (p == windowManager_) p = -1;
  windowManager_ = -1;
  return ended;
}

bool PrivateDesktop::Xrandr(const std::vector<std::string>& args) {
  std::vector<std::string> command = {"xrandr"};
  command.insert(command.end(), args.begin(), args.end());
  // Works only on a desktop that came up, and logs into the same xrandr.log as Start.
  return !display_.empty() && Run(command, {"DISPLAY=" + display_}, dir_ + "/xrandr.log");
}

// The server is the first process started, so it is the front entry. Only the server is killed,
// not its group, and its entry becomes -1 so Stop skips it.
void PrivateDesktop::KillServer() {
  if (processes_.empty() || processes_.front() <= 0) return;
  kill(processes_.front(), SIGKILL);
  int st;
  waitpid(processes_.front(), &st, 0);
  processes_.front() = -1;
}

void SaveShot(const Shot& shot, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  // Binary PPM (P6) stores 8-bit RGB rows top to bottom, which is the same layout as Shot's rgb,
  // byte for byte.
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
}

velvik_test::Evidence ScreenAndLog(XSession& x, const DemoProcess* program) {
  // The returned callback holds a reference to `x`, so the session must outlive it. When called,
  // it saves the whole screen and the program's log into the folder it is given.
  return [&x, program](const fs::path& dir) {
    if (x.ok()) SaveShot(x.Grab(0, 0, x.screen_width(), x.screen_height()), dir / "screen.ppm");
    if (program) std::ofstream(dir / "program.log") << program->Log();
  };
}

std::string DemoDir() {
  const char* d = std::getenv("VELVIK_DEMO_DIR");
  return d ? d : "";
}

std::string CopyDemoImages(const std::string& name) {
  const char* base = std::getenv("VELVIK_TEST_DATA");
  fs::path dir = fs::path(base ? base : "/tmp") / "e2e" / name;
  // Starts from an emptied folder each time, so files from an earlier run cannot mix in. copy_file
  // throws if any of the five images is missing from the demo folder.
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* f : {"muro01.bmp", "water4.bmp", "CloudsParticles4.tga", "metal_shovelrust-01_df_.tga",
                        "rete00_1.tga"}) {
    fs::copy_file(fs::path(DemoDir()) / f, dir / f, fs::copy_options::overwrite_existing);
  }
  return dir.string();
}

// Returns an empty command when the variable is unset. When VELVIK_E2E_WINE_RUN is set, that
// runner goes first, giving {runner, program, args...}.
std::vector<std::string> ProbeCommand(const char* variable, const std::vector<std::string>& args) {
  const char* program = std::getenv(variable);
  if (!program) return {};
  std::vector<std::string> command = {program};
  command.insert(command.end(), args.begin(), args.end());
  if (const char* wine = std::getenv("VELVIK_E2E_WINE_RUN")) command.insert(command.begin(), wine);
  return command;
}

std::string ScratchDir(const std::string& name) {
  // The name is suffixed with this process's id, so separate test processes do not share the
  // folder. It is created if missing and never emptied here.
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir.string();
}

std::string UnixLines(std::string text) {
  // Removes every carriage return, not only those that come before a newline.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Climbs parents up to the root's child, which under a reparenting manager is the frame. A window
// that sits directly on the root, or one the server no longer knows, is returned as it is.
Window FrameOf(Display* d, Window w) {
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return w;
    if (children) XFree(children);
    if (parent == root || !parent) return w;
    w = parent;
  }
}

}  // namespace velvik_e2e
