// A lit, textured box turning in the middle of the window, a line of 2D text over it and the
// word "Velvik" in solid 3D letters under it. The box's picture, crate.bmp, is read from the
// program's folder. L switches the light off and on; Escape or closing the window ends it.
//
// Usage: velvik-cube [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "velvik/velvik.h"

namespace {

// The clear colour, given to OpenGL_Init and OpenGL_I2D alpha first: A, R, G, B.
constexpr double ClearA = 1, ClearR = 0.05, ClearG = 0.06, ClearB = 0.10;

// The framework opens texture files by the name it is given, relative to the working
// directory; the program's own pictures sit beside the program.
std::string BesideProgram(const char* Argv0, const char* Name) {
  return (std::filesystem::path(Argv0).parent_path() / Name).string();
}

// Width of Text in em (the font's height), from the glyph metrics InitText filled in.
float TextWidth(const char* Text) {
  float Em = 0;
  for (const char* C = Text; *C; ++C)
    Em += velvik::GMF[static_cast<unsigned char>(*C)].gmfCellIncX;  // the glyph's advance
  return Em;
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  const std::string Crate = BesideProgram(argv[0], "crate.bmp");

  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Velvik: cubo illuminato", 640, 480, 32, false);
  velvik::OpenGL_Init(100, ClearA, ClearR, ClearG, ClearB);  // far plane 100
  velvik::SetGLRefractive();                   // back faces are not drawn
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 1, 0);   // lighting and light 0 on; placed each frame
  // Lit surfaces take their colour from the material, not from glColor. With
  // GL_COLOR_MATERIAL on, glColor sets the material: every lit thing gets its glColor below.
  glEnable(GL_COLOR_MATERIAL);

  // A BMP that cannot be read gives a texture without a picture and no message: look first.
  if (velvik::GetBmpDepth(Crate.c_str()) != 24)
    std::fprintf(stderr, "no 24-bit %s: the box stays plain\n", Crate.c_str());
  velvik::TextureLoadID(Crate.c_str(), 0);   // BMP slot 0

  velvik::InitText(0.2f, 0, 0, 0);  // every glyph 0.2 em deep, for the 2D line and the 3D word
  const char* const Word = "Velvik";
  const float WordSize = 0.8f;  // scene units per em
  const float WordLeft = -TextWidth(Word) * WordSize / 2;  // centred: text starts at its origin

  float Angle = 0;
  bool Lit = true, LHeld = false;
  char Line[48];  // the overlay's text, formatted in place every frame
  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();  // one window message per frame

    // SetGLKey tells whether the key is down; act once per press, on the frame it goes down.
    if (velvik::SetGLKey('L') && !LHeld) Lit = !Lit;
    LHeld = velvik::SetGLKey('L');

    // The 2D overlay: x runs from -2 to 2 across the window, and PutGLText counts in 1/200
    // of that, from the middle. Text takes the current colour when lighting is off.
    velvik::OpenGL_I2D(ClearA, ClearR, ClearG, ClearB);
    velvik::LightingOff();
    velvik::TextureOff();
    glColor3f(0.8f, 0.8f, 0.8f);
    std::snprintf(Line, sizeof Line, "luce %s  angolo %3d", Lit ? "accesa" : "spenta",
                  static_cast<int>(Angle) % 360);
    velvik::PutGLText(-360, 220, 0.5f, Line);

    // Back to 3D: OpenGL_Init again. It also resets the modelview matrix, sets the colour
    // to (1, 1, 1, 0.5) and leaves lighting and texturing as they are.
    velvik::OpenGL_Init(100, ClearA, ClearR, ClearG, ClearB);
    glTranslatef(0, 0.6f, -7);  // the camera
    if (Lit) velvik::LightingOn();
    // Placed after the camera and before the box turns, so the light stays put.
    velvik::PutGLPointLight(GL_LIGHT0, 0, 3, 4, 5, 1);

    glPushMatrix();
    glRotatef(Angle, 1, 0, 0);
    glRotatef(Angle * 0.7f, 0, 1, 0);
    velvik::TextureOn();
    velvik::TextureSelectID(0);
    glColor3f(1, 1, 1);  // white: the picture's own colours, shaded by the light
    velvik::Cubo2(0, 0, 0, -1, -1, -1, 1, 1, 1, 0.5f);  // 2-unit faces, one picture each
    glPopMatrix();

    // The word in solid letters, lit too, swaying a little.
    velvik::TextureOff();
    glColor3f(1.0f, 0.75f, 0.15f);
    glPushMatrix();
    glTranslatef(0, -2.2f, 0);
    glRotatef(25 * std::sin(Angle * 0.03f), 0, 1, 0);
    velvik::PutGLText3D(WordLeft, 0, 0, WordSize, Word);
    glPopMatrix();

    Angle += 1;
    SwapBuffers(velvik::DCWindow);
  }

  velvik::DeleteOGLWindow();
  return 0;
}
