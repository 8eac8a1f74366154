// Bitmap fonts (wglUseFontBitmaps) in a real context, judged by the pixels their lists draw
// and where they leave the raster position. Runs on both builds: under Wine, Windows' own,
// but for where Wine departs from Windows (a glyph with no pixels, the space).
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

namespace {

bool UnderWine() {
#if defined(_WIN32)
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

class BitmapFont : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
  }
};

struct Ink {
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;  // inclusive; right < 0: none
};

// Draws `text` from the raster position (x, y) with the lists at `base` for codes from 32,
// white on black; the raster position's x after it, and the ink it left.
int Draw(GLuint base, const std::string& text, int x, int y, Ink* ink = nullptr) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);  // the raster colour is taken when the position is set
  glRasterPos2i(x, y);
  glListBase(base - 32);
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  GLint position[4] = {};
  glGetIntegerv(GL_CURRENT_RASTER_POSITION, position);
  if (ink) {
    const std::vector<std::uint8_t> pixels = velvik_test::ReadPixels(0, 0, 800, 600);
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px)
        if (pixels[(static_cast<std::size_t>(py) * 800 + px) * 4] > 128) {
          ink->left = std::min(ink->left, px);
          ink->right = std::max(ink->right, px);
          ink->bottom = std::min(ink->bottom, py);
          ink->top = std::max(ink->top, py);
        }
  }
  return position[0];
}

TEST_F(BitmapFont, ListsDrawEachGlyphOnTheBaselineAndMoveTheRasterPositionByItsAdvance) {
  const HDC dc = velvik::DCWindow;
  const HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_SWISS | DEFAULT_PITCH, "DejaVu Sans");
  ASSERT_NE(font, nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  const GLuint base = glGenLists(96);
  ASSERT_NE(base, 0u);
  // The program's unpack state neither spoils the lists nor is changed by them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  ASSERT_TRUE(wglUseFontBitmapsA(dc, 32, 96, base));
  // Wine raises GL_OUT_OF_MEMORY building the space's list.
  const GLenum built = glGetError();
  if (!UnderWine()) {
    EXPECT_EQ(built, static_cast<GLenum>(GL_NO_ERROR));
  }
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 8);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  // "Hello" from (100, 300): the H stands on the baseline, about a cap height (0.73 em) tall,
  // and the raster position moves along it by the sum of the letters' advances.
  Ink ink;
  const int end = Draw(base, "Hello", 100, 300, &ink);
  ASSERT_GE(ink.right, 0) << "nothing drawn";
  EXPECT_NEAR(ink.bottom, 300, 1);
  EXPECT_NEAR(ink.top - 300 + 1, 17, 3);
  EXPECT_NEAR(ink.left, 102, 2);
  EXPECT_LE(ink.right, end);
  int sum = 0;
  for (char c : std::string("Hello")) sum += Draw(base, std::string(1, c), 0, 100) - 0;
  EXPECT_EQ(end - 100, sum);
  EXPECT_GT(sum, 40);
  EXPECT_LT(sum, 80);
  // Proportional: a W is wider than an i; a space draws nothing and moves (Wine's does not).
  EXPECT_GT(Draw(base, "W", 0, 100), Draw(base, "i", 0, 100));
  Ink blank;
  const int afterSpace = Draw(base, " ", 100, 100, &blank);
  if (!UnderWine()) {
    EXPECT_GT(afterSpace, 100);
  }
  EXPECT_LT(blank.right, 0);
  // A letter with a descender reaches below the baseline.
  Ink g;
  Draw(base, "g", 100, 300, &g);
  EXPECT_LT(g.bottom, 298);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // A DC that is gone builds nothing.
  EXPECT_FALSE(wglUseFontBitmapsA(nullptr, 32, 96, base));
  glDeleteLists(base, 96);
  SelectObject(dc, previous);
  DeleteObject(font);
}

}  // namespace
