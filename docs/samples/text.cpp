// Text: glyphs built once into display lists; strings of Windows-1252 bytes; a line placed
// in the 2D overlay, a word measured and centred in the scene; a flat and a solid font kept
// side by side.
//
// Usage: text [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>

#include "velvik/velvik.h"

namespace {

// Width of Text in em (the height of the font), from the glyph metrics of the last InitText.
float TextWidth(const char* Text) {
  float Em = 0;
  for (const char* C = Text; *C; ++C)
    Em += velvik::GMF[static_cast<unsigned char>(*C)].gmfCellIncX;  // the glyph's advance
  return Em;
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Testo", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0, 0);
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 1, 0);  // a light from the viewer's side
  glEnable(GL_COLOR_MATERIAL);                // lit things take their colour from glColor

  // Every InitText builds all 255 glyphs into a new block of lists and points Base at it.
  // Keep each block's Base to switch between them.
  velvik::InitText(0, 0, 0, 0);     // flat letters
  const std::uint32_t Flat = velvik::Base;
  velvik::InitText(0.3f, 0, 0, 0);  // the same letters, 0.3 em deep
  const std::uint32_t Solid = velvik::Base;

  // One byte per character, in Windows-1252: 0xE8 is "è", 0x80 is "€". A hex escape takes
  // every hex digit after it: "è" then "a" is "\xE8" "a", not "\xE8a".
  const char* const Line = "Perch\xE8 no? Costa 5 \x80";
  const char* const Word = "Citt\xE0";
  const float WordSize = 1.2f;
  const float WordWidth = TextWidth(Word) * WordSize;  // metrics of Solid, built last

  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();

    // The overlay: PutGLText(X, Y, Size, Text) puts the text's start at (X, Y), counted in
    // pixels of an 800-pixel-wide window from its middle, y upwards. Its letters are
    // (Size + 1) / 10 of the overlay's units high: 20 pixels at Size 0 on that window.
    velvik::OpenGL_I2D(1, 0, 0, 0);
    velvik::Base = Flat;
    velvik::LightingOff();
    glColor3f(0.8f, 0.8f, 0.8f);
    velvik::PutGLText(-380, 400 * velvik::Height / velvik::Width - 60, 0, Line);  // 60 below the top edge

    // The scene: PutGLText3D(X, Y, Z, Size, Text) starts at (X, Y, Z), Size units per em,
    // along +x. To centre a word, start it half its width to the left.
    velvik::OpenGL_Init(100, 1, 0, 0, 0);
    velvik::Base = Solid;
    glTranslatef(0, 0, -6);
    glRotatef(static_cast<float>(Frame % 360), 0, 1, 0);
    velvik::LightingOn();  // solid letters show their depth only when lit
    glColor3f(0.3f, 0.8f, 1.0f);
    velvik::PutGLText3D(-WordWidth / 2, -0.4f, 0, WordSize, Word);

    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
