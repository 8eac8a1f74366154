// Text with no font to be had: fontconfig is pointed at a configuration with no font
// directory before anything starts it, so no face can be found.
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

namespace {

using NoFontTest = velvik_test::GLTest;

TEST_F(NoFontTest, ListsStayEmptyAndTextDoesNotAppear) {
  // InitText still reserves lists when no face can be found, so Base is nonzero. Every metrics
  // entry stays all zeros, and the loop checks each one byte for byte, streaming the failing code.
  velvik::InitText(0.25f, 0, 0, 2);
  ASSERT_NE(velvik::Base, 0u);
  const GLYPHMETRICSFLOAT zero{};
  for (int c = 0; c <= 255; ++c) EXPECT_EQ(std::memcmp(&velvik::GMF[c], &zero, sizeof zero), 0) << c;

  // m is filled with nonzero values so the comparison after the failing call shows that the call
  // zeroed the metrics it was handed rather than leaving them alone.
  GLYPHMETRICSFLOAT m = {1, 2, {3, 4}, 5, 6};
  EXPECT_EQ(wglUseFontOutlinesA(velvik::DCWindow, 'A', 1, velvik::Base + 'A', 0, 0, WGL_FONT_POLYGONS, &m), FALSE);
  EXPECT_EQ(std::memcmp(&m, &zero, sizeof zero), 0);

  // Calling the lists neither draws nor moves.
  velvik::OpenGL_I2D(0, 0, 0, 0);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Both the framework call and a direct glCallLists over the same six codes must leave the
  // modelview identity and the screen black, since the lists hold nothing.
  velvik::PutGLText(-350, -100, 9, "num: 6");
  glListBase(velvik::Base);
  glCallLists(6, GL_UNSIGNED_BYTE, "num: 6");
  glListBase(0);
  double mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  // i % 5 == 0 selects elements 0, 5, 10 and 15, the diagonal of a column-major 4x4 matrix.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(mv[i], (i % 5 == 0) ? 1.0 : 0.0) << i;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const std::vector<std::uint8_t> pixels = velvik_test::ReadPixels(vp[0], vp[1], vp[2], vp[3]);
  std::size_t lit = 0;
  // Stepping by 4 reads only the red byte of each RGBA pixel, which white text would light.
  for (std::size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] != 0;
  EXPECT_EQ(lit, 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The process id in the name keeps concurrent runs from sharing a directory.
  const fs::path dir = fs::temp_directory_path() / ("velvik-nofont-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path conf = dir / "fonts.conf";
  // The configuration names a cache directory and no font directory, so fontconfig has no face to
  // offer.
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>" << (dir / "cache").string()
                      << "</cachedir>\n</fontconfig>\n";
  // This must be set before any test runs and starts fontconfig. The last argument 1 replaces any
  // inherited value.
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // The scratch directory is removed after the run, and the tests' result is returned unchanged.
  fs::remove_all(dir);
  return result;
}
