// Drives the built demo in a real X server: starts it in a folder of its own, finds its
// windows, sends real input through the XTEST extension, grabs the screen, and ends it.
#pragma once

#include <sys/types.h>

// GoogleTest before Xlib, whose macros (None, Bool...) its headers would trip over.
#include "tests/support/wait.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velvik_e2e {

using namespace std::chrono_literals;

// RGB pixels of a screen rectangle, top row first.
struct Shot {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
  const std::uint8_t* at(int px, int py) const { return &rgb[(static_cast<std::size_t>(py) * width + px) * 3]; }
};

struct WindowInfo {
  Window id = 0;
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
};

// One connection to the shared Xvfb.
class XSession {
 public:
  // Opens the display named by VELVIK_E2E_DISPLAY, else in VELVIK_XVFB_DISPLAY_FILE, else $DISPLAY.
  XSession();
  // Opens the display named.
  explicit XSession(const std::string& display);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return dpy_ != nullptr; }
  const std::string& display_name() const { return name_; }
  int screen_width() const;
  int screen_height() const;

  // Mapped top-level windows, bottom to top, with their names (WM_NAME or _NET_WM_NAME).
  std::vector<WindowInfo> TopWindows();
  // Waits for a mapped top-level window with exactly this name.
  std::optional<WindowInfo> WaitWindow(const std::string& name, std::chrono::milliseconds timeout = 30s);
  // Waits until no mapped top-level window has this name.
  bool WaitNoWindow(const std::string& name, std::chrono::milliseconds timeout = 30s);
  // Waits for a mapped window with exactly this name at any depth below the root (a window
  // manager puts the windows it manages into frames of its own); its place on the screen.
  std::optional<WindowInfo> WaitClient(const std::string& name, std::chrono::milliseconds timeout = 30s);

  // What the window manager says of a window: its _NET_WM_STATE atoms by name, and the
  // windows it manages from bottom to top (_NET_CLIENT_LIST_STACKING).
  std::vector<std::string> NetWmState(Window w);
  std::vector<Window> Stacking();
  // The window's place on the screen now.
  WindowInfo Place(Window w);
  // True when the keyboard focus is on `w` or a window inside it.
  bool HasFocus(Window w);
  Display* display() const { return dpy_; }

  // Real input: pointer moves, buttons and keys as if from the devices.
  void MovePointer(int x, int y);
  void Button(unsigned button, bool down);
  void Key(const char* keysym, bool down);
  // A key by its keycode (its place on the keyboard), whatever the layout.
  void KeyAt(unsigned keycode, bool down);
  // Locks the keyboard group (layout) `group` of the keymap in force, as a layout switch does.
  void LockGroup(unsigned group);
  void Tap(const char* keysym);
  // A key press and release sent to window `w` itself (as `xdotool key --window` does):
  // how SDL's message boxes are answered.
  void SendKey(Window w, const char* keysym);
  // A drag with `button` from (x0, y0) to (x1, y1) in `steps` moves.
  void Drag(unsigned button, int x0, int y0, int x1, int y1, int steps);
  // Gives the window the keyboard focus, as a window manager does when it is clicked.
  void Focus(Window w);
  // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
  void RequestClose(Window w);
  // The server's keyboard auto-repeat: on, at 30 repeats a second after half a second, or
  // back off at the rate it had before. Off is how the session starts.
  void AutoRepeat(bool on);
  bool AutoRepeating();
  // The desktop's dots per inch as desktops set them (the Xft.dpi resource, as xrdb sets
  // it); 0 removes the resources.
  void SetXftDpi(int dpi);

  Shot Grab(int x, int y, int width, int height);

 private:
  Display* dpy_ = nullptr;
  std::string name_;
  unsigned repeat_delay_ = 0, repeat_interval_ = 0;  // the rate before AutoRepeat(true)
};

// The demo process, started in `dir` with its output going to a log file; killed with
// its whole process group if it is still running when this object goes. `command` is the
// program and its arguments (for the Windows build: the Wine launcher, then the .exe).
class DemoProcess {
 public:
  // `env` changes the environment after DISPLAY and SDL_VIDEODRIVER=x11 are set: "NAME=value"
  // sets NAME, "-NAME" removes it.
  DemoProcess(const std::vector<std::string>& command, const std::string& dir, const std::string& display,
              const std::vector<std::string>& env = {});
  ~DemoProcess();
  DemoProcess(const DemoProcess&) = delete;
  DemoProcess& operator=(const DemoProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Running();
  // Exit status once the process has ended within the timeout: the exit code, or -signal.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  // Everything the demo wrote to standard output and standard error so far.
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string log_;
};

// An X server of a test's own (Xvfb), with a window manager and a panel as a user's desktop
// has them when asked; everything it started ends with it.
struct Monitor {
  int width, height;
};
struct DesktopOptions {
  DesktopOptions(int w, int h, std::string wm = "", std::string bar = "", std::vector<std::string> args = {})
      : width(w), height(h), windowManager(std::move(wm)), panel(std::move(bar)), serverArgs(std::move(args)) {}
  // Monitors side by side from the left, top-aligned, the one at `primary` the primary one;
  // the screen is as wide as all of them and as high as the highest. Xvfb has one output, so
  // this is an Xorg server with the dummy video driver, laid out with xrandr.
  static DesktopOptions Monitors(std::vector<Monitor> monitors, std::string wm = "", std::size_t primary = 0);
  int width, height;
  std::string windowManager;            // "" (none), "xfwm4" (with its compositor), "openbox", "metacity", "i3",
                                        // "mutter", "kwin_x11" (without its compositor)
  std::string panel;                    // "" (none), "top", "bottom": a tint2 panel
  std::vector<std::string> serverArgs;  // more Xvfb arguments, e.g. {"-extension", "GLX"}
  std::vector<Monitor> monitors;        // empty: one monitor, the whole screen (Xvfb)
  std::size_t primary = 0;              // which of the monitors is the primary one
};
class PrivateDesktop {
 public:
  // The panel: kPanelHeight pixels high across the screen, in kPanelColour, below other
  // windows' layers as desktop panels are by default.
  static constexpr int kPanelHeight = 30;
  static constexpr std::uint8_t kPanelColour[3] = {255, 0, 0};

  explicit PrivateDesktop(const DesktopOptions& options);
  ~PrivateDesktop();
  PrivateDesktop(const PrivateDesktop&) = delete;
  PrivateDesktop& operator=(const PrivateDesktop&) = delete;

  // Empty, with the reason in error(), when something could not start.
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }
  // Ends the X server at once, as when a remote display goes away.
  void KillServer();
  // Ends the window manager at once, as when it crashes; true once it has ended.
  bool KillWindowManager();
  // Runs xrandr with `args` on the desktop's display (as a user changes the monitors while
  // programs run); true when it ended with 0.
  bool Xrandr(const std::vector<std::string>& args);

 private:
  bool Start(const DesktopOptions& options);  // false, with error_ set, when a part did not come up
  void Stop();                                // ends everything Start started
  std::string LogTails() const;
  std::string dir_, display_, error_;
  std::vector<pid_t> processes_;  // the server first
  pid_t windowManager_ = -1;
};

// The demo's build folder (binary and images), from VELVIK_DEMO_DIR.
std::string DemoDir();

// The command that runs the program named by the environment variable `variable` with
// `args`: the Windows build's under Wine when VELVIK_E2E_WINE_RUN is set (it names the
// launcher); empty when `variable` is not set.
std::vector<std::string> ProbeCommand(const char* variable, const std::vector<std::string>& args = {});
// A folder of this test process's own, `name` and the process id, in the temporary folder;
// made if it is not there.
std::string ScratchDir(const std::string& name);
// What a program printed, its lines ended with "\n" only (a Windows program ends them with "\r\n").
std::string UnixLines(std::string text);
// The window's outermost ancestor below the root: the window manager's frame (the window
// itself without one).
Window FrameOf(Display* d, Window w);
// A fresh copy of the demo's images in a scratch folder of this test (binary excluded).
std::string CopyDemoImages(const std::string& name);

void Sleep(std::chrono::milliseconds d);

using velvik_test::WaitFor;
using velvik_test::WaitUntil;
// A shot as a binary PPM image.
void SaveShot(const Shot& shot, const std::filesystem::path& file);
// What a failed wait shows: the whole screen of `x` (screen.ppm) and, when given, the
// program's output so far (program.log).
velvik_test::Evidence ScreenAndLog(XSession& x, const DemoProcess* program = nullptr);

}  // namespace velvik_e2e
