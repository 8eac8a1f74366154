// The framework on every OpenGL version from 1.1, with real Mesa in an X server (GLX):
// the main window's context starts, the version query reads the version the driver gives,
// and a particle of a type that needs OpenGL 1.2 (5: constant colour and one) blends with
// its type's factors and its own colour from 1.2 on, and with the blend function in force
// below 1.2, or where the driver has no way to set the blend colour. Each version in a
// process of its own: Mesa reads MESA_GL_VERSION_OVERRIDE when the context is made.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/death_check.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

TGenericParticle pool;

struct Case {
  const char* version;     // MESA_GL_VERSION_OVERRIDE; null: the driver's own
  const char* extensions;  // MESA_EXTENSION_OVERRIDE; null: none
  bool constantColour;     // type 5 blends by its own colour
};

// In the death test's own process: the window, the version, one particle of type 5.
void Check(const Case& c) {
  velvik_test::UseTestDisplay();
  if (c.version) setenv("MESA_GL_VERSION_OVERRIDE", c.version, 1);
  if (c.extensions) setenv("MESA_EXTENSION_OVERRIDE", c.extensions, 1);
  OGLWindowSetting(1, "", 1, "");
  CreateOGLWindow("versions", 320, 240, 32, false);

  std::int32_t Max = 0, Min = 0;
  const std::string text = GetOpenGLVersion(Max, Min);
  const char* driver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  CHECK_OR_EXIT(driver != nullptr);
  std::fprintf(stderr, "GL_VERSION %s, read as %s\n", driver, text.c_str());
  if (c.version) CHECK_OR_EXIT(text == c.version);
  else CHECK_OR_EXIT(std::strncmp(driver, text.c_str(), text.size()) == 0);

  const TGLRGB2 palette[1] = {{0.25f, 0.5f, 1.0f}};
  SetGenericParticle(pool, palette, 1, 0.75f, GLVector(0, 0, 0));
  OpenGL_Init(100, 0, 0, 0, 0);  // the blend function in force: (GL_SRC_ALPHA, GL_ONE)
  GenGenericParticle(pool, 1, GLVector(0, 0, -5), 1, PARTICLE_BLEND1, 8, 4, nullptr);
  CHECK_OR_EXIT(glGetError() == GL_NO_ERROR);
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  CHECK_OR_EXIT(dst == GL_ONE);
  if (c.constantColour) {
    CHECK_OR_EXIT(src == GL_CONSTANT_COLOR);
    GLfloat colour[4] = {};
    glGetFloatv(GL_BLEND_COLOR, colour);
    CHECK_OR_EXIT(colour[0] == 0.25f && colour[1] == 0.5f && colour[2] == 1.0f && colour[3] == 0.75f);
  } else {
    CHECK_OR_EXIT(src == GL_SRC_ALPHA);
  }
  std::exit(0);
}

TEST(OpenGLVersions, TheFrameworkStartsOnEveryVersionAndBlendsAsTheVersionAllows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Case cases[] = {
      {"1.1", nullptr, false},
      {"1.2", nullptr, true},
      {"1.4", nullptr, true},
      {"2.0", nullptr, true},
      {"2.1", nullptr, true},
      {nullptr, nullptr, true},
      // OpenGL 1.2 and 1.3 have the constant-colour factors, but without GL_EXT_blend_color
      // (and GL_ARB_imaging) nothing sets the colour they use: drawn as below 1.2.
      {"1.2", "-GL_EXT_blend_color", false},
      {"1.3", "-GL_EXT_blend_color", false},
      // From 1.4 the core entry point sets it.
      {"1.4", "-GL_EXT_blend_color", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version ? c.version : "the driver's own") + (c.extensions ? std::string(" ") + c.extensions : ""));
    EXPECT_EXIT(Check(c), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
