// Drives the built demo in a real X server: starts it in a folder of its own, finds its
// windows, sends real input through the XTEST extension, grabs the screen, and ends it.
#pragma once

#include <sys/types.h>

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
  std::optional<WindowInfo> WaitWindow(const std::string& name, std::chrono::milliseconds timeout = 10s);
  // Waits until no mapped top-level window has this name.
  bool WaitNoWindow(const std::string& name, std::chrono::milliseconds timeout = 10s);

  // Real input: pointer moves, buttons and keys as if from the devices.
  void MovePointer(int x, int y);
  void Button(unsigned button, bool down);
  void Key(const char* keysym, bool down);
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
  DemoProcess(const std::vector<std::string>& command, const std::string& dir, const std::string& display);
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

// The demo's build folder (binary and images), from VELVIK_DEMO_DIR.
std::string DemoDir();
// A fresh copy of the demo's images in a scratch folder of this test (binary excluded).
std::string CopyDemoImages(const std::string& name);

void Sleep(std::chrono::milliseconds d);

}  // namespace velvik_e2e
