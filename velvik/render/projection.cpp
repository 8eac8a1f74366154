/*
 * Configures the fixed-function pipeline from the shared window size Width and Height. OpenGL_Init
 * sets a perspective projection plus the default depth, blend-function, light-model and hint
 * state, and OpenGL_I2D sets an orthographic frame. SetGLLight enables one light with the three
 * colour arrays and records its position in LightPosition. The other functions each flip one piece
 * of state, and all of them need a current rendering context.
 */
#include "velvik/render/projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "velvik/window/state.h"

namespace velvik {
namespace {

// The window size as used in the projection arithmetic: never below one pixel, so no
// quotient divides by zero.
double AtLeastOne(std::int32_t size) { return size < 1 ? 1.0 : static_cast<double>(size); }
// glViewport rejects negative sizes, so they are clamped to 0.
GLsizei NotNegative(std::int32_t size) { return size < 0 ? 0 : size; }

}  // namespace

void OpenGL_Init(double Depth, double A, double R, double G, double B) {
  glClearColor(static_cast<float>(R), static_cast<float>(G), static_cast<float>(B),
               static_cast<float>(A));
  glViewport(0, 0, NotNegative(Width), NotNegative(Height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // For example, 800 x 600 gives an aspect of 1.333.
  gluPerspective(45.0, AtLeastOne(Width) / AtLeastOne(Height), 0.1, Depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // OpenGL clamps the clear depth to [0, 1], so any Depth of 1 or more clears to the far plane.
  glClearDepth(Depth);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
  // Only the function is set here; blending itself stays off until a caller enables it, and then
  // it is additive.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_AUTO_NORMAL);
  glEnable(GL_NORMALIZE);
}

void OpenGL_I2D(double A, double R, double G, double B) {
  glClearColor(static_cast<float>(R), static_cast<float>(G), static_cast<float>(B),
               static_cast<float>(A));
  glViewport(0, 0, NotNegative(Width), NotNegative(Height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double w = AtLeastOne(Width);
  const double h = AtLeastOne(Height);
  // For example, 800 x 600 gives y in [-1.5, 1.5], so one unit spans the same number of pixels on
  // both axes.
  glOrtho(-2.0, 2.0, (-2.0 * h) / w, (2.0 * h) / w, -2.0, 2.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_NORMALIZE);
}

void SetGLLight(std::uint32_t NLight, float L0, float L1, float L2, float L3) {
  glEnable(GL_LIGHTING);
  glLightfv(NLight, GL_AMBIENT, AmbientLight.data);
  glLightfv(NLight, GL_DIFFUSE, DiffuseLight.data);
  glLightfv(NLight, GL_SPECULAR, SpecularLight.data);
  // NLight is the light's enum, which serves both as a light name and as the capability to enable.
  glEnable(NLight);
  LightPosition = {{L0, L1, L2, L3}};
  glLightfv(NLight, GL_POSITION, LightPosition.data);
}

void TwoSideOn() { glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1); }
void TwoSideOff() { glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0); }
void LightingOn() { glEnable(GL_LIGHTING); }
void LightingOff() { glDisable(GL_LIGHTING); }

void SetGLRefractive() {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
}

void SetGLSprite() {
  glEnable(GL_ALPHA_TEST);
  // SetGLSpriteOff turns this test off again.
  glAlphaFunc(GL_GREATER, 0.4f);
}

void SetGLSpriteOff() {
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
}

}  // namespace velvik
