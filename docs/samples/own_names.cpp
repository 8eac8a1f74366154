// A program with names of its own beside the framework's. The framework's names live in
// namespace velvik; this file names the few it uses with using-declarations and reaches the
// rest as velvik::..., so its own Width, Height, Depth and Random stay its own.
//
// Usage: own_names [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdlib>

#include "velvik/velvik.h"

using velvik::Cubo2;
using velvik::OpenGL_Init;
using velvik::SetGLMsg;

// The program's own names: with `using namespace velvik;` in this file each use of them
// would be ambiguous.
int Width = 6, Height = 2;  // the wall to draw, in bricks
float Depth = 0.4f;         // how far a brick stands out
int Random(int N) { return std::rand() % N; }

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Nomi propri", 800, 600, 32, false);
  OpenGL_Init(100, 1, 0, 0, 0);
  const int Shade = Random(3);

  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetGLMsg();
    OpenGL_Init(100, 1, 0, 0, 0);
    glTranslatef(-Width / 2.0f, -Height / 2.0f, -8);
    glColor3f(0.6f + 0.1f * Shade, 0.3f, 0.2f);
    for (int Row = 0; Row < Height; ++Row)
      for (int Col = 0; Col < Width; ++Col)
        Cubo2(static_cast<float>(Col), static_cast<float>(Row), 0, 0.05f, 0.05f, 0, 0.95f, 0.95f, Depth, 1);
    // The framework's window size is velvik::Width and velvik::Height.
    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
