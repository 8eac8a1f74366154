// The demo's frame time as the program itself runs it: start-up (windowed, 800 x 600) as
// the demo does it after its question, then the demo's loop body (clear, one message,
// OpenGL_Draw, buffer swap) for a number of frames with no input. Prints the median and
// mean time of a frame after the first 30. Built by both builds, so that
// bench/wine_frame_bench.sh can run our layer and Win32 under Wine one beside the other.
// Measures only.
//   frame_time [frames]   (default 300; run in the folder of the demo's images)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/demo.h"
#include "app/frame.h"

using namespace velvik;

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  constexpr int kWarmUp = 30;
  FullScreen = false;
  StartDemo();
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  for (int frame = 0; frame < kWarmUp + frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    SetGLMsg();
    OpenGL_Draw();
    SwapBuffers(DCWindow);
    glFinish();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (frame >= kWarmUp) ms.push_back(took.count());
  }
  DeleteOGLWindow();
  double mean = 0;
  for (double m : ms) mean += m;
  mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  std::printf("%d frames: median %.2f ms, mean %.2f ms (%.1f frames a second)\n", frames, ms[ms.size() / 2], mean,
              1000.0 / ms[ms.size() / 2]);
  return 0;
}
