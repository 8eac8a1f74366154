/*
 * Turns mouse messages into view angles and depth, and SetGLMouseMove turns that state into matrix
 * operations once per frame. A left drag rotates, a right drag moves in depth, and mouse-look mode
 * rotates by the cursor's offset from a centre point it moves the cursor back to. Each "2"
 * variable gets the same change as its partner, but only XRot, YRot and Depth reach the matrix.
 * MSpeed is set only by SetGLMouseMove, so drags change nothing until the first call.
 */
#include "velvik/window/view.h"

#include <GL/gl.h>

#include "velvik/platform/win32.h"
#include "velvik/window/state.h"

namespace velvik {
namespace {

// Adds a change computed in double precision to 32-bit float state.
inline void Add(float& target, double change) {
  target = static_cast<float>(static_cast<double>(target) + change);
}

inline void Clamp60(float& angle) {
  if (angle > 60.0f) angle = 60.0f;
  if (angle < -60.0f) angle = -60.0f;
}

}  // namespace

void ViewLeftPress(std::int32_t X, std::int32_t Y) {
  LeftMouseDown = true;
  LeftMouseDown2 = true;
  XCoord = X;
  YCoord = Y;
  SetMX = X;
  SetMY = Y;
}

void ViewLeftRelease() {
  LeftMouseDown = false;
  LeftMouseDown2 = false;
  XCoord = 0;
  YCoord = 0;
  SetMX = 0;
  SetMY = 0;
}

void ViewRightPress(std::int32_t /*X*/, std::int32_t Y) {
  RightMouseDown = true;
  RightMouseDown2 = true;
  ZCoord = Y;
}

void ViewRightRelease() {
  RightMouseDown = false;
  RightMouseDown2 = false;
}

void ViewMouseMove(std::int32_t X, std::int32_t Y) {
  SetOMX = X;
  SetOMY = Y;

  // Vertical motion turns about X and horizontal about Y, half a unit per pixel times MSpeed: from
  // Y 100 to 110 with MSpeed 2 adds 10 to XRot. The anchor then follows the pointer, so each
  // message adds only its own step.
  if (LeftMouseDown) {
    const double dy = static_cast<double>(Y) - YCoord;
    const double dx = static_cast<double>(X) - XCoord;
    Add(XRot, (dy / 2) * MSpeed);
    Add(YRot, (dx / 2) * MSpeed);
    Add(XRot2, (dy / 2) * MSpeed);
    Add(YRot2, (dx / 2) * MSpeed);
    XCoord = X;
    YCoord = Y;
  }

  // Moving down lowers Depth by a tenth per pixel times MSpeed: 20 pixels down at MSpeed 1 gives
  // -2.
  if (RightMouseDown && !MouseFree) {
    const double dz = static_cast<double>(Y) - ZCoord;
    Add(Depth, -(dz / 10) * MSpeed);
    Add(Depth2, -(dz / 10) * MSpeed);
    ZCoord = Y;
  }

  // Mouse look needs the main window in the foreground. Without a main window (HWindow 0)
  // there is nothing to look with; a cursor that cannot be read gives no offset.
  if (MouseFree && HWindow != 0 && GetForegroundWindow() == HWindow) {
    POINT cursor;
    if (!GetCursorPos(&cursor)) return;
    MPos = cursor;
    const std::int32_t cx = Width / 2;
    const std::int32_t cy = Height / 2;
    SetCursorPos(cx, cy);
    // The offset from the centre is a hundredth per pixel: 50 pixels right at MSpeed 2 adds 1 to
    // XRot. Only YRot and YRot2 are limited to -60..60.
    const double ox = (static_cast<double>(MPos.x) - cx) / 100;
    const double oy = (static_cast<double>(cy) - MPos.y) / 100;
    Add(XRot, ox * MSpeed);
    Add(YRot, -oy * MSpeed);
    Clamp60(YRot);
    Add(XRot2, ox * MSpeed);
    Add(YRot2, -oy * MSpeed);
    Clamp60(YRot2);
  }
}

void SetGLMouseMove(std::int32_t XYZ, std::int32_t Speed) {
  MSpeed = Speed;
  const float D = Depth;
  // Unknown arrangements change neither the matrix nor My, though MSpeed is still updated.
  // Translating before rotating turns the scene about its own origin and then pushes it D away.
  switch (XYZ) {
    case GL_M0:
      My = {0.0f, 0.0f, -D};
      glTranslatef(0.0f, 0.0f, -D);
      glRotatef(XRot, 1.0f, 0.0f, 0.0f);
      glRotatef(YRot, 0.0f, 1.0f, 0.0f);
      break;
    case GL_MX:
      My = {0.0f, -D, 0.0f};
      glTranslatef(0.0f, -D, 0.0f);
      glRotatef(XRot, 1.0f, 0.0f, 0.0f);
      glRotatef(YRot, 0.0f, 0.0f, 1.0f);
      break;
    case GL_MY:
      My = {-D, 0.0f, 0.0f};
      glTranslatef(-D, 0.0f, 0.0f);
      glRotatef(XRot, 0.0f, 0.0f, -1.0f);
      glRotatef(YRot, 0.0f, 1.0f, 0.0f);
      break;
    case GL_MZ:
      My = {0.0f, 0.0f, -D};
      glTranslatef(0.0f, 0.0f, -D);
      glRotatef(XRot, 0.0f, 1.0f, 0.0f);
      glRotatef(YRot, 1.0f, 0.0f, 0.0f);
      break;
    default:
      break;
  }
}

}  // namespace velvik
