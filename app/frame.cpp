// One frame of the demo, drawn in immediate mode from scratch every time.
#include "app/frame.h"

#include <GL/gl.h>

#include "app/cascata.h"
#include "app/demo.h"
#include "app/keyboard.h"
#include "app/overlay.h"
#include "app/resources.h"

namespace velvik {

void OpenGL_Mouse2D() {}

void Quad(float X1, float Y1, float Z1, float X2, float Y2, float Z2, float X3, float Y3, float Z3,
          float X4, float Y4, float Z4) {
  TwoSideOn();
  glDisable(GL_CULL_FACE);
  GLBegin(GL_QUADS);
  FindNormal(X2, Y2, Z2, X1, Y1, Z1, X3, Y3, Z3);
  glNormal3f(static_cast<float>(FNormal[1]), static_cast<float>(FNormal[2]),
             static_cast<float>(FNormal[3]));
  LineFree(9, 3, 0, 3, X2, Y2, Z2, X1, Y1, Z1, true);
  LineFree(0, 0, 9, 0, X3, Y3, Z3, X4, Y4, Z4, true);
  GLEnd();
  glEnable(GL_CULL_FACE);
  TwoSideOff();
}

void OpenGL_Draw() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  OpenGL_Draw2D();
  OpenGL_Mouse2D();
  OpenGL_Keyboard();

  // Camera: a fixed look down at the wall, turned and moved by the mouse-driven view.
  glTranslatef(0, -2, -30);
  glRotatef(25, 1, 0, 0);
  SetGLMouseMove(0, 2);
  glRotatef(45, 0, -1, 0);

  // Placed after the camera, so the light stays fixed in the scene.
  PutGLPointLight(GL_LIGHT0, 0, 0, 10, 0, 0.1f);

  TextureSelectID(0);
  Cubo2(0, 0, -3, -40, 0, -7, 20, 13, 1, 0.125f);
  Cubo2(0, 0, -3, -40, -5, -7, 20, 0, 5, 0.125f);

  TextureTGASelectID(1);
  SupportoAsse(-15, 10.25f, 0, 20, 1.2f, 1.7f, 1);
  SupportoAsse(-15, 10.25f, -2, 20, 0.7f, 1.5f, 3);
  SupportoAsse(0, 10.25f, 0, 20, 1.2f, 1.7f, 1);
  SupportoAsse(0, 10.25f, -2, 20, 0.7f, 1.5f, 3);
  SupportoAsse(15, 10.25f, 0, 20, 1.2f, 1.7f, 1);
  SupportoAsse(15, 10.25f, -2, 20, 0.7f, 1.5f, 3);

  // The grating: its holes (alpha 0.4 or less) let the water show through.
  SetGLSprite();
  TextureTGASelectID(2);
  glPushMatrix();
  glTranslatef(-10, 0, 12);
  Quad(-30, 0, -10, 30, 0, -10, -30, 0, 10, 30, 0, 10);
  glPopMatrix();
  SetGLSpriteOff();

  TextureSelectID(1);
  glPushMatrix();
  glTranslatef(-10, -5, 12);
  Quad(-30, 0, -10, 30, 0, -10, -30, 0, 10, 30, 0, 10);
  glPopMatrix();

  // The waterfalls come last: they test depth without writing it.
  LightingOff();
  TextureTGASelectID(0);
  GenGenericParticle(P, NumParticle, GLVector(-15, 10, 0), 2, SelTypeParticle, 8, 4, Cascata);
  GenGenericParticle(P1, NumParticle, GLVector(0, 10, 0), 2, SelTypeParticle, 8, 4, Cascata);
  GenGenericParticle(P2, NumParticle, GLVector(15, 10, 0), 2, SelTypeParticle, 8, 4, Cascata);
  LightingOn();
}

}  // namespace velvik
