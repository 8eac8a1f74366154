// A Win32 program on a 2560 x 1600 desktop of more than 96 dots per inch (Xft.dpi on X11),
// with no window manager. Not DPI-aware, it sees the desktop at 96 dpi: a smaller screen,
// its 400 x 300 pop-up window shown stretched by the desktop's factor (at 200% each of its
// pixels a block of 2 x 2), and a click, the cursor and the cursor set by the program all
// in its own units, where the user sees them; at 125%, 150%, 175% too. Declared aware (by
// a call, by either call, or by the manifest's stand-in, after which a call cannot change
// it) it gets the real pixels and the DPI, and a per-monitor-aware window is told of a
// change of the desktop's DPI with WM_DPICHANGED.
// With VELVIK_E2E_WINE_RUN set the probe is the Windows build's, run under Wine with the
// desktop's DPI in Wine's registry (HKCU\Control Panel\Desktop, LogPixels): the aware
// cases only, with Windows' own answers.
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

constexpr int kScreenWidth = 2560, kScreenHeight = 1600;

bool UnderWine() { return std::getenv("VELVIK_E2E_WINE_RUN") != nullptr; }

// Runs Wine's reg with `args` in the run's prefix on `display`; true once it ended with 0.
bool WineRegistry(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> command = {std::getenv("VELVIK_E2E_WINE_RUN"), "reg"};
  command.insert(command.end(), args.begin(), args.end());
  DemoProcess reg(command, ScratchDir("velvik-dpi"), display, {"VELVIK_WINE_RESTART=1"});
  return reg.WaitExit(120s).value_or(-1) == 0;
}

// Wine's system DPI for as long as it lives, and the prefix as it was after.
class WineDpi {
 public:
  WineDpi(const std::string& display, int dpi) : display_(display) {
    set_ = WineRegistry(display, {"add", kKey, "/v", "LogPixels", "/t", "REG_DWORD", "/d", std::to_string(dpi), "/f"});
  }
  // Wine 9 and later scale programs that are not DPI-aware by the system DPI, which a
  // session reads as it starts: the value is set back to 96 and the session ended, so that
  // the prefix's later programs start at 96.
  ~WineDpi() {
    if (!set_) return;
    WineRegistry(display_, {"add", kKey, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "96", "/f"});
    DemoProcess end({"/bin/sh", "-c", "WINEPREFIX=\"$(cat \"$VELVIK_WINEPREFIX_FILE\")\" wineserver -k; true"},
                    ScratchDir("velvik-dpi"), display_);
    end.WaitExit(60s);
  }
  bool set() const { return set_; }

 private:
  static constexpr const char* kKey = "HKCU\\Control Panel\\Desktop";
  std::string display_;
  bool set_ = false;
};

bool Has(const std::string& log, const std::string& line) { return log.find(line + "\n") != std::string::npos; }

// Waits for `line` in what the probe printed.
::testing::AssertionResult Printed(XSession& x, DemoProcess& probe, const std::string& line) {
  return WaitFor([&] { return Has(UnixLines(probe.Log()), line); }, 60s, "the probe to print \"" + line + "\"",
                 ScreenAndLog(x, &probe));
}

struct Point {
  int x, y;
};
Point PointerAt(XSession& x) {
  Window root, child;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(x.display(), DefaultRootWindow(x.display()), &root, &child, &rx, &ry, &wx, &wy, &mask);
  return {rx, ry};
}

// The first pixel of the shot, counted from its top-left corner, whose colour is not the
// checkerboard's of `block` x `block` squares (white where the squares' x + y is even); -1
// when there is none.
long Unlike(const Shot& s, int block) {
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const int want = (x / block + y / block) % 2 == 0 ? 255 : 0;
      const std::uint8_t* p = s.at(x, y);
      if (p[0] != want || p[1] != want || p[2] != want) return static_cast<long>(y) * s.width + x;
    }
  return -1;
}

struct Case {
  const char* mode;
  int dpi;        // the desktop's
  bool aware;
  bool perMonitor;
};

std::string Name(const Case& c) {
  std::ostringstream s;
  s << c.mode << " at " << c.dpi << " dpi";
  return s.str();
}

void RunProbe(XSession& x, const std::string& display, const Case& c) {
  SCOPED_TRACE(Name(c));
  const char* variable = std::string(c.mode) == "manifest" ? "VELVIK_DPI_PROBE_MANIFEST" : "VELVIK_DPI_PROBE";
  DemoProcess probe(ProbeCommand(variable, {c.mode}), ScratchDir("velvik-dpi"), display, {"VELVIK_WINE_RESTART=1"});
  ASSERT_TRUE(Printed(x, probe, "shown 400 300")) << probe.Log();
  const std::string log = UnixLines(probe.Log());
  // What the program sees: its declaration's answer, its awareness, the DPI and the screen.
  // (Wine 8 has every program per-monitor aware from the start, so that a declaration fails,
  // and knows no per-monitor version 2: its answers to the declarations are not Windows'.)
  if (!UnderWine()) {
    const bool mustFail = std::string(c.mode) == "manifest";
    EXPECT_TRUE(Has(log, mustFail ? "declared 0 error 5" : "declared 1 error 0")) << log;
    EXPECT_TRUE(Has(log, c.aware ? (c.perMonitor ? "aware 1, awareness 2" : "aware 1, awareness 1")
                                 : "aware 0, awareness 0"))
        << log;
  }
  const double s = c.aware ? 1 : c.dpi / 96.0;
  const int dpi = c.aware ? c.dpi : 96;
  const std::string ds = std::to_string(dpi);
  EXPECT_TRUE(Has(log, "system dpi " + ds + ", device " + ds + " " + ds)) << log;
  EXPECT_TRUE(Has(log, "screen " + std::to_string(static_cast<int>(std::lround(kScreenWidth / s))) + " " +
                           std::to_string(static_cast<int>(std::lround(kScreenHeight / s)))))
      << log;
  EXPECT_NE(log.find("window dpi " + ds + ", awareness "), std::string::npos) << log;
  EXPECT_TRUE(Has(log, "window 100 80 500 380")) << log;

  // Where it is and what it shows: its picture stretched from the program's 400 x 300 to
  // whole pixels of the screen.
  const std::optional<WindowInfo> w = x.WaitClient("DPI probe", 30s);
  ASSERT_TRUE(w) << probe.Log();
  const auto up = [s](int v) { return static_cast<int>(std::ceil(v * s - 1e-6)); };
  EXPECT_EQ(w->x, up(100));
  EXPECT_EQ(w->y, up(80));
  EXPECT_EQ(w->width, static_cast<int>(std::lround(400 * s)));
  EXPECT_EQ(w->height, static_cast<int>(std::lround(300 * s)));
  if (s == 1 || s == 2) {
    // Single pixels, or blocks of 2 x 2 at 200%: the program's very picture.
    const int block = static_cast<int>(s);
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          const long at = Unlike(x.Grab(w->x, w->y, w->width, w->height), block);
          seen = "the first other pixel at " + std::to_string(at % w->width) + "," + std::to_string(at / w->width);
          return at < 0;
        },
        30s, "a checkerboard of " + std::to_string(block) + " x " + std::to_string(block) + " squares",
        ScreenAndLog(x, &probe), 200ms));
  }

  // A click on the program's pixel (37, 21): the message, the cursor and the two together
  // in the program's units.
  x.MovePointer(w->x + up(37), w->y + up(21));
  x.Button(1, true);
  x.Button(1, false);
  EXPECT_TRUE(Printed(x, probe, "click 37 21, cursor 137 101, in client 37 21")) << probe.Log();
  // The cursor the program puts at (150, 130) of its screen.
  x.Focus(w->id);
  x.Tap("w");
  ASSERT_TRUE(Printed(x, probe, "warped")) << probe.Log();
  const Point pointer = PointerAt(x);
  EXPECT_EQ(pointer.x, up(150));
  EXPECT_EQ(pointer.y, up(130));

  // A new DPI for the desktop: a per-monitor-aware window is told, with the rectangle in
  // proportion, and takes it. (Wine 8 tells no window of a change of its DPI.)
  if (c.perMonitor && !UnderWine()) {
    x.SetXftDpi(c.dpi * 3 / 4);
    const int d = c.dpi * 3 / 4;
    EXPECT_TRUE(Printed(x, probe,
                        "dpi changed " + std::to_string(d) + ", suggested 100 80 " + std::to_string(100 + 400 * d / c.dpi) +
                            " " + std::to_string(80 + 300 * d / c.dpi)))
        << probe.Log();
    EXPECT_TRUE(Printed(x, probe, "client 300 225")) << probe.Log();
    EXPECT_TRUE(WaitFor([&] { return x.Place(w->id).width == 300 && x.Place(w->id).height == 225; }, 30s,
                        "the window 300 x 225", ScreenAndLog(x, &probe)));
    x.SetXftDpi(c.dpi);
  }

  std::optional<int> status;
  for (int i = 0; i < 12 && !status; ++i) {
    x.Focus(w->id);
    x.Tap("Escape");
    status = probe.WaitExit(5s);
  }
  ASSERT_TRUE(status) << probe.Log();
  EXPECT_NE(probe.Log().find("\nended"), std::string::npos) << probe.Log();
  // Wine's server kills a process that takes over a second to go once it has said it is
  // ending (the driver's teardown on a busy machine): the exit code it was given is Wine's
  // to keep, and the process had ended its work.
  if (UnderWine() && *status == -SIGKILL) return;
  EXPECT_EQ(*status, 0) << probe.Log();
}

TEST(Dpi, UnawareProgramsAreStretchedAndAwareOnesGetRealPixelsAndTheDpi) {
  ASSERT_FALSE(ProbeCommand("VELVIK_DPI_PROBE").empty()) << "VELVIK_DPI_PROBE is not set";
  PrivateDesktop desktop(DesktopOptions(kScreenWidth, kScreenHeight));
  ASSERT_FALSE(desktop.display().empty()) << desktop.error();
  XSession x(desktop.display());
  const bool manifest = !ProbeCommand("VELVIK_DPI_PROBE_MANIFEST").empty();

  std::vector<Case> cases = {{"system", 192, true, false}, {"context", 192, true, true}};
  if (manifest) cases.push_back({"manifest", 192, true, true});
  if (!UnderWine()) {
    for (const int dpi : {192, 120, 144, 168}) cases.push_back({"unaware", dpi, false, false});
  }
  std::optional<WineDpi> wine;
  if (UnderWine()) {
    wine.emplace(desktop.display(), 192);
    ASSERT_TRUE(wine->set()) << "Wine's registry could not be written";
  }
  for (const Case& c : cases) {
    if (!UnderWine()) x.SetXftDpi(c.dpi);
    RunProbe(x, desktop.display(), c);
  }
}

}  // namespace
