// Keys and the mouse: keys asked for by their virtual-key codes, a key acted on once per
// press, a key that repeats while held (counted in frames), the pointer and its buttons, and
// the mouse-driven view.
//
// Usage: keys_and_mouse [frames]   (with a number, it ends by itself after that many frames)
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "velvik/velvik.h"

namespace {

// A key that acts on the frame it goes down and not again until it is released.
struct PressedKey {
  int Code;  // a virtual-key code: int, since VK_OEM_PLUS and the others above 127 do not fit a char
  bool Held = false;
};
bool Pressed(PressedKey& K) {
  const bool Down = velvik::SetGLKey(K.Code);
  const bool Now = Down && !K.Held;
  K.Held = Down;
  return Now;
}

// A key that acts on its 3rd held frame and then every 10 frames while it stays down.
struct RepeatingKey {
  int Code;
  int Frames = 0;
};
bool Repeats(RepeatingKey& K) {
  if (!velvik::SetGLKey(K.Code)) {
    K.Frames = 0;
    return false;
  }
  if (++K.Frames == 13) K.Frames = 3;
  return K.Frames == 3;
}

}  // namespace

int main(int argc, char** argv) {
  const long Frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  velvik::OGLWindowSetting(velvik::ARROW, "", velvik::GENERIC, "");
  velvik::CreateOGLWindow("Tasti e mouse", 800, 600, 32, false);
  velvik::OpenGL_Init(100, 1, 0, 0, 0);
  velvik::SetGLRefractive();
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 1, 0);
  velvik::InitText(0, 0, 0, 0);

  PressedKey Space{VK_SPACE};
  RepeatingKey Plus{VK_ADD}, Minus{VK_SUBTRACT};  // + and - of the numeric keypad
  bool Wire = false;
  int Size = 5;
  float X = 0;
  char Line[96];
  for (long Frame = 0; velvik::Active && (Frames <= 0 || Frame < Frames); ++Frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    velvik::SetGLMsg();

    // Letters by their upper-case character, digits by their digit, the rest by VK_ names.
    if (velvik::SetGLKey(VK_LEFT)) X -= 0.05f;   // held: acts every frame
    if (velvik::SetGLKey(VK_RIGHT)) X += 0.05f;
    if (Pressed(Space)) Wire = !Wire;            // once per press
    if (Repeats(Plus) && Size < 10) ++Size;      // 3rd frame, then every 10th
    if (Repeats(Minus) && Size > 1) --Size;

    velvik::OpenGL_I2D(1, 0, 0, 0);
    velvik::LightingOff();
    glColor3f(1, 1, 1);
    std::snprintf(Line, sizeof Line, "puntatore %d %d  sinistro %d  destro %d  premuto a %d %d",
                  velvik::SetOMX, velvik::SetOMY, velvik::LeftMouseDown, velvik::RightMouseDown,
                  velvik::SetMX, velvik::SetMY);
    velvik::PutGLText(-380, 240, -0.2f, Line);

    velvik::OpenGL_Init(100, 1, 0, 0, 0);
    velvik::LightingOn();
    glTranslatef(0, 0, -12);
    // A left drag turns the scene, a right drag moves it nearer or farther; 2 is the
    // sensitivity (a drag of 10 pixels turns it by 10 degrees).
    velvik::SetGLMouseMove(velvik::GL_M0, 2);
    glPolygonMode(GL_FRONT_AND_BACK, Wire ? GL_LINE : GL_FILL);
    const float H = Size * 0.2f;
    velvik::Cubo2(X, 0, 0, -H, -H, -H, H, H, H, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    SwapBuffers(velvik::DCWindow);
  }
  velvik::DeleteOGLWindow();
  return 0;
}
