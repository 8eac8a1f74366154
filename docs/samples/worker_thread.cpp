// Work on another thread. Everything of the framework, and every OpenGL call, belongs to the
// thread that created the window. Other threads may compute: here a worker makes a picture
// while the frames go on, and the frame loop looks each frame whether it is ready and
// uploads it itself.
//
// Usage: worker_thread [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <vector>

#include "velvik/velvik.h"

namespace {

constexpr int Side = 256;

// Runs on the worker: plain computation, no framework and no OpenGL.
std::vector<std::uint8_t> MakeRings() {
  std::vector<std::uint8_t> Pixels(Side * Side * 3);
  for (int Y = 0; Y < Side; ++Y)
    for (int X = 0; X < Side; ++X) {
      const double R = std::hypot(X - Side / 2.0, Y - Side / 2.0);
      const auto V = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(R / 6));
      std::uint8_t* P = &Pixels[(Y * Side + X) * 3];
      P[0] = V, P[1] = static_cast<std::uint8_t>(255 - V), P[2] = 160;
    }
  return Pixels;
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Lavoro in disparte", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0, 0);

  std::future<std::vector<std::uint8_t>> Picture = std::async(std::launch::async, MakeRings);
  GLuint Texture = 0;  // a texture of the program's own, beside the framework's slots

  float Angle = 0;
  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();

    // Not waiting: the frame goes on whether the picture is ready or not.
    if (Picture.valid() && Picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      const std::vector<std::uint8_t> Pixels = Picture.get();
      glGenTextures(1, &Texture);
      glBindTexture(GL_TEXTURE_2D, Texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, Side, Side, 0, GL_RGB, GL_UNSIGNED_BYTE, Pixels.data());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    velvik::OpenGL_Init(100, 1, 0, 0, 0);
    glTranslatef(0, 0, -6);
    glRotatef(Angle, 1, 1, 0);
    if (Texture != 0) {
      glBindTexture(GL_TEXTURE_2D, Texture);
      velvik::TextureOn();
    }
    velvik::Cubo2(0, 0, 0, -1, -1, -1, 1, 1, 1, 0.5f);
    velvik::TextureOff();
    Angle += 0.5f;
    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
