// How soon the demo asks and how soon it draws, as a user sees it on the screen: from the
// start of the process to the question's box painted, and from the answer (N typed) to the
// first frame of the scene in the window (a picture, not the window's background); and the
// memory of the program's processes while the box waits. The screen is sampled lightly (a
// few rows of the window, every few milliseconds), so that looking does not slow what is
// looked at. Run on the X server DISPLAY names (no window manager); bench/startup_bench.sh
// runs it for the Linux build and for the Windows build under Wine on a display of its own.
// Measures and prints; asserts nothing.
//
// Usage: startup_bench RUNS linux|wine DIR [--before COMMAND] -- PROGRAM [ARGS...]
//   DIR        the folder the program runs in (its images, its log)
//   --before   a shell command run before each run, not timed (e.g. ending Wine's server)
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kTitle = "Esempio su come usare il generatore di particelle";
constexpr int kRows = 8;

// The colours of kRows rows spread over the window, read one row at a time.
std::vector<std::uint32_t> SampleRows(XSession& x, const WindowInfo& w) {
  std::vector<std::uint32_t> colours;
  for (int i = 1; i <= kRows; ++i) {
    const Shot s = x.Grab(w.x, w.y + w.height * i / (kRows + 1), w.width, 1);
    for (std::size_t p = 0; p + 2 < s.rgb.size(); p += 3)
      colours.push_back(static_cast<std::uint32_t>(s.rgb[p]) << 16 | s.rgb[p + 1] << 8 | s.rgb[p + 2]);
  }
  return colours;
}

// The box is painted once most of it is not black (an X window's pixels before a paint).
bool BoxPainted(const std::vector<std::uint32_t>& colours) {
  const auto lit = std::count_if(colours.begin(), colours.end(), [](std::uint32_t c) {
    return ((c >> 16 & 0xFF) | (c >> 8 & 0xFF) | (c & 0xFF)) > 16;
  });
  return !colours.empty() && lit * 2 >= static_cast<long>(colours.size());
}

// The scene is there once no one colour fills most of the window: black before the first
// frame, or the window's background (Wine paints it), is one colour; the scene is a picture.
bool ScenePainted(const std::vector<std::uint32_t>& colours) {
  std::map<std::uint32_t, std::size_t> count;
  std::size_t most = 0;
  for (std::uint32_t c : colours) most = std::max(most, ++count[c]);
  return !colours.empty() && most * 10 < colours.size() * 7;
}

// Waits until a top-level window named `name` is mapped and `painted` holds for its sampled
// rows; the window, or nothing after 60 seconds.
template <typename Painted>
std::optional<WindowInfo> WaitPainted(XSession& x, const char* name, Painted painted) {
  const auto end = Clock::now() + std::chrono::seconds(60);
  std::optional<WindowInfo> found;
  while (Clock::now() < end) {
    if (!found) {
      for (const WindowInfo& w : x.TopWindows())
        if (w.name == name) found = w;
    }
    if (found && painted(SampleRows(x, *found))) return found;
    Sleep(std::chrono::milliseconds(found ? 5 : 2));
  }
  return std::nullopt;
}

// Proportional set size, in MiB, of every process in process group `group` (the program,
// and under Wine its loader: Wine's server and services are shared and not counted).
double GroupPss(pid_t group) {
  double kib = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (const dirent* e = readdir(proc)) {
    const pid_t pid = std::atoi(e->d_name);
    if (pid <= 0 || getpgid(pid) != group) continue;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
      if (line.rfind("Pss:", 0) == 0) kib += std::atof(line.c_str() + 4);
  }
  closedir(proc);
  return kib / 1024;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int at = 4;
  std::string before;
  if (argc > at + 1 && std::strcmp(argv[at], "--before") == 0) {
    before = argv[at + 1];
    at += 2;
  }
  if (argc < at + 2 || std::strcmp(argv[at], "--") != 0) {
    std::fprintf(stderr, "usage: startup_bench RUNS linux|wine DIR [--before COMMAND] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const bool wine = std::string(argv[2]) == "wine";
  const std::string dir = argv[3];
  const std::vector<std::string> command(argv + at + 1, argv + argc);
  XSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "startup_bench: no X display\n");
    return 1;
  }
  x.MovePointer(0, 0);
  std::vector<double> question, frame, memory;
  for (int r = 0; r < runs; ++r) {
    if (!before.empty() && std::system(before.c_str()) != 0) {
      std::fprintf(stderr, "startup_bench: failed: %s\n", before.c_str());
      return 1;
    }
    const auto start = Clock::now();
    DemoProcess demo(command, dir, x.display_name());
    const std::optional<WindowInfo> box = WaitPainted(x, "Video!", BoxPainted);
    if (!box) {
      std::fprintf(stderr, "startup_bench: no question\n%s", demo.Log().c_str());
      return 1;
    }
    const auto asked = Clock::now();
    // The memory once the box has settled (what it holds while the user reads it).
    Sleep(std::chrono::milliseconds(500));
    memory.push_back(GroupPss(demo.pid()));
    // Our box has the keyboard; Wine's, with no window manager, is sent the key.
    if (wine) x.SendKey(box->id, "n");
    else x.Tap("n");
    const auto answered = Clock::now();
    const std::optional<WindowInfo> window = WaitPainted(x, kTitle, ScenePainted);
    if (!window) {
      std::fprintf(stderr, "startup_bench: no scene\n%s", demo.Log().c_str());
      return 1;
    }
    const auto drawn = Clock::now();
    question.push_back(std::chrono::duration<double, std::milli>(asked - start).count());
    frame.push_back(std::chrono::duration<double, std::milli>(drawn - answered).count());
    x.MovePointer(window->x + 10, window->y + 10);
    x.Tap("Escape");
    demo.WaitExit(std::chrono::seconds(20));
    x.MovePointer(0, 0);
  }
  // One line a script can read: the three medians.
  std::printf("start to box %6.0f ms, answer to scene %6.0f ms, memory at the box %6.1f MiB PSS (medians of %d)\n",
              Median(question), Median(frame), Median(memory), runs);
}
