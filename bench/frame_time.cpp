// The demo's frame time as the program itself runs it: start-up (windowed, 800 x 600) as the
// demo does it after its question, then the demo's loop body (clear, one message,
// OpenGL_Draw, buffer swap) for a number of frames with no input. Prints the median and
// mean time of a frame after the first 30, the median time of its presentation alone (the
// buffer swap, after the drawing has finished: where the window is shown stretched, the
// stretch too), and the process's CPU time per frame (every thread: llvmpipe renders on
// several). With --minimized the window is minimized first (a window manager must be
// running); with --aware the program declares itself DPI-aware first; with --fullscreen it
// runs full screen, as the demo answered Yes. Built by both builds, so that
// bench/wine_frame_bench.sh can run our layer and Win32 under Wine one beside the other.
// Measures only.
//   frame_time [frames] [--minimized] [--aware] [--fullscreen]
//   (default 300 frames; run in the folder of the demo's images)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/demo.h"
#include "app/frame.h"

using namespace velvik;

namespace {

// CPU time the process has used, in milliseconds.
double CpuMs() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns units
#else
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  bool minimize = false, aware = false, fullScreen = false;
  for (int i = 2; i < argc; ++i) {
    minimize |= std::strcmp(argv[i], "--minimized") == 0;
    aware |= std::strcmp(argv[i], "--aware") == 0;
    fullScreen |= std::strcmp(argv[i], "--fullscreen") == 0;
  }
  // Declared DPI-aware, the demo is drawn straight into its window at any desktop DPI.
  if (aware) SetProcessDPIAware();
  constexpr int kWarmUp = 30;
  FullScreen = fullScreen;
  StartDemo();
  if (minimize) {
    // As the minimize button does; the frame loop goes on as the demo's would.
    ShowWindow(HWindow, SW_MINIMIZE);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!IsIconic(HWindow) && std::chrono::steady_clock::now() < end) {
      SetGLMsg();
      Sleep(10);
    }
    if (!IsIconic(HWindow)) {
      std::fprintf(stderr, "frame_time: the window did not minimize (no window manager?)\n");
      return 1;
    }
  }
  std::vector<double> ms, present;
  ms.reserve(static_cast<std::size_t>(frames));
  present.reserve(static_cast<std::size_t>(frames));
  double cpuStart = 0;
  for (int frame = 0; frame < kWarmUp + frames; ++frame) {
    if (frame == kWarmUp) cpuStart = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    SetGLMsg();
    OpenGL_Draw();
    glFinish();
    const auto drawn = std::chrono::steady_clock::now();
    SwapBuffers(DCWindow);
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    if (frame >= kWarmUp) {
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      present.push_back(std::chrono::duration<double, std::milli>(end - drawn).count());
    }
  }
  const double cpu = (CpuMs() - cpuStart) / frames;
  DeleteOGLWindow();
  double mean = 0;
  for (double m : ms) mean += m;
  mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  std::sort(present.begin(), present.end());
  std::printf("%d frames%s: median %.2f ms, mean %.2f ms (%.1f frames a second), presentation median %.2f ms, "
              "CPU %.2f ms a frame\n",
              frames, minimize ? " minimized" : "", ms[ms.size() / 2], mean, 1000.0 / ms[ms.size() / 2],
              present[present.size() / 2], cpu);
  return 0;
}
