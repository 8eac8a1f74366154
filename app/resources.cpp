// The scene's resources, built once before the first frame: textures, font, armed pools.
#include "app/resources.h"

#include <span>

#include "app/demo.h"

namespace velvik {

void OpenGL_Texture() {
  TextureLoadID("muro01.bmp", 0);
  TextureLoadID("water4.bmp", 1);
  TextureLoadTGAID("CloudsParticles4.tga", 0);
  TextureLoadTGAID("metal_shovelrust-01_df_.tga", 1);
  TextureLoadTGAID("rete00_1.tga", 2);
}

void OpenGL_CreateList() {
  OpenGL_Texture();
  InitText(0.0f, 0, 0, 2);
  const std::span<const TGLRGB2> palette(ColTab.begin(), ColTab.end());
  SetGenericParticle(P, palette, NumParticle, 0.1f, GLVector(0, -9.81, 0));
  SetGenericParticle(P1, palette, NumParticle, 0.1f, GLVector(0, -9.81, 0));
  SetGenericParticle(P2, palette, NumParticle, 0.1f, GLVector(0, -9.81, 0));
}

}  // namespace velvik
