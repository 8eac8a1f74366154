// How soon the demo asks and how soon it draws, as a user sees it on the screen: from the
// start of the process to the question's box painted, and from the answer (N typed) to the
// first frame of the scene in the window. Run on the X server DISPLAY names (no window
// manager); bench/startup_bench.sh runs it for the Linux build and for the Windows build
// under Wine in one Xvfb. Measures and prints; asserts nothing.
//
// Usage: startup_bench RUNS linux|wine DIR COMMAND...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kTitle = "Esempio su come usare il generatore di particelle";

// Share of a window's pixels that are not black.
double Painted(XSession& x, const WindowInfo& w) {
  const Shot s = x.Grab(w.x, w.y, w.width, w.height);
  std::size_t lit = 0;
  for (std::size_t i = 0; i < s.rgb.size(); i += 3) lit += (s.rgb[i] | s.rgb[i + 1] | s.rgb[i + 2]) > 16;
  return s.rgb.empty() ? 0 : static_cast<double>(lit) / (s.rgb.size() / 3);
}

// Waits until the window named `name` exists and at least `share` of it is painted; the
// window, or nothing after 60 seconds.
std::optional<WindowInfo> WaitPainted(XSession& x, const char* name, double share) {
  const auto end = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < end) {
    for (const WindowInfo& w : x.TopWindows())
      if (w.name == name && Painted(x, w) >= share) return w;
    Sleep(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: startup_bench RUNS linux|wine DIR COMMAND...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const bool wine = std::string(argv[2]) == "wine";
  const std::string dir = argv[3];
  const std::vector<std::string> command(argv + 4, argv + argc);
  XSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "startup_bench: no X display\n");
    return 1;
  }
  x.MovePointer(0, 0);
  std::vector<double> question, frame;
  for (int r = 0; r < runs; ++r) {
    const auto start = Clock::now();
    DemoProcess demo(command, dir, x.display_name());
    const std::optional<WindowInfo> box = WaitPainted(x, "Video!", 0.5);
    if (!box) {
      std::fprintf(stderr, "startup_bench: no question\n%s", demo.Log().c_str());
      return 1;
    }
    const auto asked = Clock::now();
    // Our box has the keyboard; Wine's, with no window manager, is sent the key.
    if (wine) x.SendKey(box->id, "n");
    else x.Tap("n");
    const auto answered = Clock::now();
    const std::optional<WindowInfo> window = WaitPainted(x, kTitle, 0.05);
    if (!window) {
      std::fprintf(stderr, "startup_bench: no frame\n%s", demo.Log().c_str());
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
  std::printf("start to question %6.0f ms, answer to first frame %6.0f ms (medians of %d runs)\n", Median(question),
              Median(frame), runs);
}
