/*
 * Generates the five demo images into a scratch folder, makes that folder the working directory,
 * then opens the 800 x 600 window and runs the demo's start-up calls, only once per process.
 */
#include "tests/scene/scene_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/demo.h"
#include "app/resources.h"
#include "tests/support/window_fixture.h"
#include "tools/lib/image_writers.h"
#include "tools/lib/procedural.h"

namespace scene_test {

void StartScene() {
  static bool done = false;
  if (done) return;
  // Set before the asserts, so a failed write or chdir ends this call and later calls still return
  // at once without retrying.
  done = true;
  using namespace velvik_tools;
  const std::string dir = velvik_test::ScratchDir();
  ASSERT_TRUE(WriteBmp24(dir + "/muro01.bmp", MakeWallImage(256)));
  ASSERT_TRUE(WriteBmp24(dir + "/water4.bmp", MakeWaterImage(256)));
  ASSERT_TRUE(WriteTga(dir + "/CloudsParticles4.tga", MakePuffSheet(64, 8, 4), {.bits = 32, .rle = true}));
  ASSERT_TRUE(WriteTga(dir + "/metal_shovelrust-01_df_.tga", MakeRustImage(256), {.bits = 24}));
  ASSERT_TRUE(WriteTga(dir + "/rete00_1.tga", MakeGratingImage(256, 4), {.bits = 32}));
  // The directory is changed only after every image is written.
  ASSERT_EQ(chdir(dir.c_str()), 0);

  velvik_test::EnsureMainWindow(800, 600);
  velvik::OpenGL_Init(100, 0, 0, 0, 0);
  velvik::SetGLRefractive();
  velvik::SetGLLight(GL_LIGHT0, 0, 0, 0, 0.1f);
  velvik::OpenGL_CreateList();
}

}  // namespace scene_test
