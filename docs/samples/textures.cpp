// Textures: BMP and TGA files loaded once into numbered slots and bound by number while
// drawing; what a load that fails does, and how to tell.
//
// Usage: textures [frames]   (with a number, it ends by itself after that many frames)
// It reads muro.bmp and scintille.tga from the working directory, if they are there.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "velvik/velvik.h"

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Texture", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0, 0);

  // Mipmaps are built when the minification filter asks for them: set it before loading.
  velvik::GL_Min_Filter = GL_LINEAR_MIPMAP_LINEAR;

  // A BMP load never reports anything: a file that is missing, or not 24 or 32 bits, gives
  // the slot a texture without a picture. GetBmpDepth tells beforehand.
  const int Depth = velvik::GetBmpDepth("muro.bmp");
  if (Depth != 24 && Depth != 32) std::fprintf(stderr, "muro.bmp: not a 24- or 32-bit BMP\n");
  velvik::TextureLoadID("muro.bmp", 0);  // BMP slot 0

  // A missing TGA is skipped and leaves the slot as it was: a slot never loaded keeps the
  // texture name 0. A TGA that cannot be decoded shows a message box first.
  velvik::TextureLoadTGAID("scintille.tga", 0);  // TGA slot 0: the TGA slots are numbered apart
  if (velvik::TextureTGA2[0].TexID == 0) std::fprintf(stderr, "scintille.tga: not loaded\n");

  // Each load turned texturing on and left its texture bound.
  velvik::TextureOff();

  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();
    velvik::OpenGL_Init(100, 1, 0, 0, 0);
    glTranslatef(0, 0, -6);

    velvik::TextureOn();
    velvik::TextureSelectID(0);     // binds; does not switch texturing on
    glColor3f(1, 1, 1);             // textures are multiplied by the colour
    velvik::Cubo2(-1.5f, 0, 0, -1, -1, -1, 1, 1, 1, 0.5f);  // one picture per 2 units
    velvik::TextureTGASelectID(0);
    velvik::Cubo2(1.5f, 0, 0, -1, -1, -1, 1, 1, 1, 0.5f);
    velvik::TextureOff();

    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
