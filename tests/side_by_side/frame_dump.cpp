// The demo's start-up (windowed) and its first FRAMES frames with no input; the last
// frame's back buffer, as much of it as the client area shows, is written as a binary PPM,
// top row first. Built by both builds, so that the side-by-side test can compare our
// layer's picture with Win32's under Wine.
//   frame_dump OUT.ppm FRAMES
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/demo.h"
#include "app/frame.h"

using namespace velvik;

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int frames = std::atoi(argv[2]);
  if (frames < 1) return 2;
  FullScreen = false;
  StartDemo();
  RECT client = {};
  GetClientRect(HWindow, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int frame = 1; frame <= frames; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    SetGLMsg();
    OpenGL_Draw();
    if (frame == frames) {
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    SwapBuffers(DCWindow);
  }
  DeleteOGLWindow();

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", w, h);
  for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[static_cast<std::size_t>(y) * w * 3], 1, static_cast<std::size_t>(w) * 3, out);
  return std::fclose(out) == 0 ? 0 : 1;
}
