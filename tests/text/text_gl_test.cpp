// Outline-font display lists and text drawing in a real context: the calls made (recorder)
// and what they leave behind (lists, matrices, list base, pixels, depth).
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi32/font_object.h"
#include "platform/opengl32/font_glyphs.h"
#include "tests/text/triangles.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

namespace {

using velvik::Base;
using velvik::GMF;

// The demonstration's lists, built once per process.
struct Built {
  // Copy of Base right after the demonstration's InitText.
  std::uint32_t base = 0;
  // Copy of GMF right after the same call, indexed by character code 0..255.
  velvik::Array<GLYPHMETRICSFLOAT, 0, 255> gmf{};
};
// The static lambda runs InitText once under the recorder. Every later call writes Base and GMF
// back, because tests such as the extrusion one rebuild the lists and overwrite both. The first
// test reads the captured build calls through Recorded(), which works only while no other
// recording has replaced them.
const Built& DemoText() {
  static Built built = [] {
    glrec::Start();
    velvik::InitText(0, 0, 0, 2);
    glrec::Stop();
    return Built{Base, GMF};
  }();
  Base = built.base;
  GMF = built.gmf;
  return built;
}

// Filters the most recent recording by exact name and keeps call order.
std::vector<glrec::Call> Recorded(const char* name) {
  std::vector<glrec::Call> out;
  for (const glrec::Call& c : glrec::Calls())
    if (std::strcmp(c.name, name) == 0) out.push_back(c);
  return out;
}

// The argument count is checked with ASSERT first, so the loop cannot read past call.args. i is
// already incremented when a failure message streams it, so arguments are numbered from 1.
void ExpectCall(const glrec::Call& call, const char* name, std::initializer_list<double> args) {
  EXPECT_STREQ(call.name, name);
  ASSERT_EQ(call.argc, static_cast<int>(args.size())) << name;
  int i = 0;
  for (double a : args) EXPECT_EQ(call.args[i++], a) << name << " argument " << i;
}

// The 16 values come back in OpenGL's column-major order, so the translation sits in elements 12,
// 13 and 14.
std::vector<double> Modelview() {
  std::vector<double> m(16);
  glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

// The 2D overlay frame with plain white unlit, untextured, unblended drawing.
void Frame2D() {
  // Clearing depth to 1.0 lets DepthRow treat any depth below 1 as drawn.
  velvik::OpenGL_I2D(0, 0, 0, 0);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glColor3f(1, 1, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Maps pixel centres to the 2D frame's coordinates (modelview identity).
struct PixelMap {
  double p[16];
  int vp[4];
  // Projection and viewport are read once at construction, so a PixelMap must be built after
  // Frame2D has set them.
  PixelMap() {
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, vp);
  }
  // Inverts the viewport, then an axis-aligned projection using only the scale p[0] and offset
  // p[12]. For example, with vp = {0, 0, 800, 600}, px = 400 gives NDC 0 and x = -p[12] / p[0].
  double X(double px) const { return ((px - vp[0]) / vp[2] * 2 - 1 - p[12]) / p[0]; }
  double Y(double py) const { return ((py - vp[1]) / vp[3] * 2 - 1 - p[13]) / p[5]; }
};

using text_test::Covered;

// Our own picture of a string: the glyphs' triangles laid out by their advances.
struct Layout {
  platform::GlyphSource source;
  std::vector<platform::GlyphGeometry> glyphs;
  std::vector<double> pen_x, pen_y;
  double ox, oy, scale;

  // Opens a glyph source for the font selected into the window's DC, with deviation 0. Each
  // glyph's pen position is the running sum of the previous advances, kept in em units before
  // scale.
  Layout(const char* text, double x, double y, double s) : ox(x), oy(y), scale(s) {
    const platform::Font* font = platform::Find<platform::Font>(platform::CurrentFont(velvik::DCWindow));
    EXPECT_NE(font, nullptr);
    // Without a font, glyphs stays empty and Inside always returns false.
    if (!font) return;
    EXPECT_TRUE(platform::OpenGlyphSource(font->logfont, 0.0, &source));
    double px = 0, py = 0;
    for (const char* c = text; *c; ++c) {
      platform::GlyphGeometry g;
      EXPECT_TRUE(platform::BuildGlyph(&source, static_cast<unsigned char>(*c), &g));
      glyphs.push_back(g);
      pen_x.push_back(px);
      pen_y.push_back(py);
      px += g.metrics.gmfCellIncX;
      py += g.metrics.gmfCellIncY;
    }
  }
  ~Layout() { platform::CloseGlyphSource(&source); }

  // Maps a frame point into each glyph's own coordinates by removing the origin, undoing the scale
  // and subtracting that glyph's pen position. It is true as soon as one glyph's triangles cover
  // the point.
  bool Inside(double x, double y) const {
    for (std::size_t i = 0; i < glyphs.size(); ++i)
      if (Covered(glyphs[i].triangles, (x - ox) / scale - pen_x[i], (y - oy) / scale - pen_y[i])) return true;
    return false;
  }
};

class TextTest : public velvik_test::GLTest {
 protected:
  // DemoText restores Base and GMF before every test, undoing any test that rebuilt the lists.
  void SetUp() override {
    velvik_test::GLTest::SetUp();
    DemoText();
  }
  // Stopping here ends a recording that an ASSERT may have left running. Every test must also end
  // without a pending GL error.
  void TearDown() override {
    glrec::Stop();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
};

TEST_F(TextTest, InitTextBuildsOneListPerCodeWithTheBoldUnderlinedFont) {
  const Built& built = DemoText();
  ASSERT_NE(built.base, 0u);

  // 256 lists reserved; glyphs 0..254 compiled in order; list Base + 255 left empty.
  const auto gen = Recorded("glGenLists");
  ASSERT_EQ(gen.size(), 1u);
  EXPECT_EQ(gen[0].args[0], 256);
  const auto lists = Recorded("glNewList");
  ASSERT_EQ(lists.size(), 255u);
  for (std::size_t c = 0; c < lists.size(); ++c) {
    // List c must be Base + c, compiled with GL_COMPILE rather than executed.
    EXPECT_EQ(lists[c].args[0], built.base + c);
    EXPECT_EQ(lists[c].args[1], GL_COMPILE);
  }
  EXPECT_EQ(Recorded("glEndList").size(), 255u);

  // The font stays selected into the window's device context, as asked for.
  const platform::Font* font = platform::Find<platform::Font>(platform::CurrentFont(velvik::DCWindow));
  ASSERT_NE(font, nullptr);
  const LOGFONTA& lf = font->logfont;
  // Each LOGFONT field must match InitText's request exactly: height -12, bold, underline value 2,
  // ANSI charset, TrueType precision, antialiased quality and an empty face name.
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfUnderline, 2);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
  EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
  EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
  EXPECT_EQ(lf.lfPitchAndFamily, 0);
  EXPECT_STREQ(lf.lfFaceName, "");
}

TEST_F(TextTest, EveryListAdvancesByItsMetrics) {
  glMatrixMode(GL_MODELVIEW);
  for (int c = 0; c <= 255; ++c) {
    SCOPED_TRACE(c);
    // Code 255 is included. Its list exists but is empty, so it must leave the identity unchanged,
    // which matches its all-zero metrics.
    EXPECT_TRUE(glIsList(Base + c));
    glLoadIdentity();
    glCallList(Base + c);
    const std::vector<double> m = Modelview();
    // Each list's net effect is one translation by its advance, in elements 12 and 13.
    const std::vector<double> expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                                          GMF[c].gmfCellIncX, GMF[c].gmfCellIncY, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], expected[i]) << i;
  }
  const GLYPHMETRICSFLOAT zero{};
  EXPECT_EQ(std::memcmp(&GMF[255], &zero, sizeof zero), 0);
  // A glyph and a blank have a width; the blank has no black box.
  EXPECT_GT(GMF['A'].gmfCellIncX, 0.3f);
  EXPECT_GT(GMF['A'].gmfBlackBoxY, 0.5f);
  EXPECT_GT(GMF[' '].gmfCellIncX, 0.2f);
  EXPECT_EQ(GMF[' '].gmfBlackBoxX, 0.0f);
  glLoadIdentity();
}

TEST_F(TextTest, NothingToDrawMakesNoCall) {
  glrec::Start();
  // Each call below has nothing visible to draw, so the recorder must see no GL call at all.
  velvik::PutGLText3D(1, 2, 3, 0.5f, "");
  velvik::PutGLText3D(1, 2, 3, 0.5f, nullptr);
  velvik::PutGLText3D(1, 2, 3, 0.0f, "num: 6");  // size 0: nothing to see, no division by 0
  // A size of -1 is refused like 3D size 0.
  velvik::PutGLText(10, 20, -1.0f, "num: 6");    // its 2D form
  velvik::PutGLText(10, 20, 0.5f, "");
  glrec::Stop();
  EXPECT_TRUE(glrec::Calls().empty()) << glrec::Trace().front();
}

// A translation, a rotation and list base 7 are set first, so the test can show the call restores
// all of them.
TEST_F(TextTest, PutGLText3DDrawsInAScaledFrameAndRestoresMatrixAndListBase) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.25f, -0.5f, 0.75f);
  glRotatef(30, 0, 0, 1);
  glListBase(7);
  const std::vector<double> before = Modelview();

  glrec::Start();
  velvik::PutGLText3D(1.5f, -2.0f, 0.3f, 0.5f, "num: 6");
  glrec::Stop();
  const auto& calls = glrec::Calls();
  ASSERT_EQ(calls.size(), 8u) << ::testing::PrintToString(glrec::Trace());
  ExpectCall(calls[0], "glPushMatrix", {});
  ExpectCall(calls[1], "glScalef", {0.5, 0.5, 0.5});
  // Translation comes after the scale, so it is divided by the size: 1.5 / 0.5 = 3, which lands
  // back at 1.5 in the outer frame.
  ExpectCall(calls[2], "glTranslatef", {1.5f / 0.5f, -2.0f / 0.5f, 0.3f / 0.5f});
  // GL_LIST_BIT saves the caller's list base, and glPopAttrib puts it back.
  ExpectCall(calls[3], "glPushAttrib", {GL_LIST_BIT});
  ExpectCall(calls[4], "glListBase", {double(Base)});
  // 6 is strlen("num: 6"), and the string's bytes index lists from Base.
  ExpectCall(calls[5], "glCallLists", {6, GL_UNSIGNED_BYTE});
  ExpectCall(calls[6], "glPopAttrib", {});
  ExpectCall(calls[7], "glPopMatrix", {});

  EXPECT_EQ(Modelview(), before);
  GLint list_base = 0;
  glGetIntegerv(GL_LIST_BASE, &list_base);
  // The caller's base of 7 must survive. It is reset to 0 afterwards so later tests start clean.
  EXPECT_EQ(list_base, 7);
  glListBase(0);
  glLoadIdentity();
}

TEST_F(TextTest, PutGLTextIsTheTwoDimensionalForm) {
  // The overlay's call: origin (-1.9, 1.2), scale 0.15.
  glrec::Start();
  // Pixel coordinates are divided by 200: -380 → -1.9 and 240 → 1.2. The three sizes tested in
  // this file fit scale = 0.1 × (size + 1): 0 → 0.1, 0.5 → 0.15, 9 → 1.
  velvik::PutGLText(-380, 240, 0.5f, "num: 6");
  glrec::Stop();
  const auto scale = Recorded("glScalef"), move = Recorded("glTranslatef");
  ASSERT_EQ(scale.size(), 1u);
  ASSERT_EQ(move.size(), 1u);
  const float s = 0.15f;
  ExpectCall(scale[0], "glScalef", {s, s, s});
  ExpectCall(move[0], "glTranslatef", {-1.9f / s, 1.2f / s, 0.0f});
  // Scaling the recorded translation back reproduces the overlay position to within 1e-6.
  EXPECT_NEAR(s * (-1.9f / s), -1.9, 1e-6);
  EXPECT_NEAR(s * (1.2f / s), 1.2, 1e-6);

  // Size 0 is PutGLText3D at scale 0.1 from the origin, call for call.
  glrec::Start();
  velvik::PutGLText(0, 0, 0, "AB");
  glrec::Stop();
  const std::vector<std::string> two_d = glrec::Trace();
  glrec::Start();
  velvik::PutGLText3D(0, 0, 0, 0.1f, "AB");
  glrec::Stop();
  // The two traces must match call for call. Their length of 8 is the same sequence that
  // PutGLText3DDrawsInAScaledFrameAndRestoresMatrixAndListBase lists.
  EXPECT_EQ(two_d, glrec::Trace());
  EXPECT_EQ(two_d.size(), 8u);
}

TEST_F(TextTest, OverlayTextIsFilledStrokesWithOpenCounters) {
  Frame2D();
  const PixelMap map;
  const char* text = "num: 6";
  // Size 9: scale 1, one em is a quarter of the window's width.
  const double ox = -350.0 / 200, oy = -100.0 / 200;
  velvik::PutGLText(-350, -100, 9, text);
  const std::vector<std::uint8_t> pixels = velvik_test::ReadPixels(map.vp[0], map.vp[1], map.vp[2], map.vp[3]);
  // Reads the red byte of pixel (px, py) in rows vp[2] pixels wide. A value above 127 counts as
  // lit.
  auto lit = [&](int px, int py) { return pixels[(std::size_t(py) * map.vp[2] + px) * 4] > 127; };

  const Layout layout(text, ox, oy, 1.0);
  ASSERT_EQ(layout.glyphs.size(), std::strlen(text));
  // Every pixel whose neighbourhood is wholly inside or wholly outside the glyphs is lit
  // exactly when it is inside.
  const double dx = 0.45 * (map.X(1) - map.X(0)), dy = 0.45 * (map.Y(1) - map.Y(0));
  int inside = 0, wrong = 0;
  // Sampling every other pixel in each direction checks a quarter of the image.
  for (int py = 0; py < map.vp[3]; py += 2) {
    for (int px = 0; px < map.vp[2]; px += 2) {
      const double x = map.X(px + 0.5), y = map.Y(py + 0.5);
      const bool in = layout.Inside(x, y);
      if (layout.Inside(x - dx, y - dy) != in || layout.Inside(x + dx, y - dy) != in ||
          layout.Inside(x - dx, y + dy) != in || layout.Inside(x + dx, y + dy) != in)
        continue;
      inside += in;
      if (lit(px, py) != in) ++wrong;
    }
  }
  // Over 1000 inside samples ensures the zero-mismatch check is not vacuous.
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(wrong, 0);

  // The loop of the '6' and the inside of the 'u' are open.
  auto pixel_of = [&](double x, double y) {
    // The inverse of PixelMap: a frame coordinate goes through the projection to NDC and then to a
    // truncated pixel index.
    const int px = static_cast<int>((((x * map.p[0] + map.p[12]) + 1) / 2) * map.vp[2]);
    const int py = static_cast<int>((((y * map.p[5] + map.p[13]) + 1) / 2) * map.vp[3]);
    return std::pair<int, int>(px, py);
  };
  const platform::GlyphGeometry& u = layout.glyphs[1];
  // Centre of the 'u's black box: the glyph origin is the box's top-left, so move right by half
  // its width and down by half its height.
  const auto [ux, uy] = pixel_of(ox + layout.pen_x[1] + u.metrics.gmfptGlyphOrigin.x + u.metrics.gmfBlackBoxX / 2,
                                 oy + u.metrics.gmfptGlyphOrigin.y - u.metrics.gmfBlackBoxY / 2);
  EXPECT_FALSE(lit(ux, uy));
  const platform::GlyphGeometry& six = layout.glyphs[5];
  const GLYPHMETRICSFLOAT& m6 = six.metrics;
  // The loop sits in the lower part of the glyph, centred on it.
  const double loop_x = ox + layout.pen_x[5] + m6.gmfptGlyphOrigin.x + m6.gmfBlackBoxX / 2;
  // 0.7 of the box height below the top lies in the lower part, where the '6' has its loop.
  double loop_y = oy + m6.gmfptGlyphOrigin.y - m6.gmfBlackBoxY * 0.7;
  const auto [sx, sy] = pixel_of(loop_x, loop_y);
  // The model must also place the point outside, so the unlit pixel shows an open counter rather
  // than a miss.
  EXPECT_FALSE(layout.Inside(loop_x, loop_y));
  EXPECT_FALSE(lit(sx, sy));
}

TEST_F(TextTest, Byte255DrawsNothingAndDoesNotAdvance) {
  Frame2D();
  const PixelMap map;
  // The literal is split so that B is not read as part of the \xff hex escape. An image identical
  // to "AB" shows code 255 neither draws nor advances.
  velvik::PutGLText(-300, -50, 5, "A\xff" "B");
  const std::vector<std::uint8_t> with = velvik_test::ReadPixels(map.vp[0], map.vp[1], map.vp[2], map.vp[3]);
  Frame2D();
  velvik::PutGLText(-300, -50, 5, "AB");
  const std::vector<std::uint8_t> without = velvik_test::ReadPixels(map.vp[0], map.vp[1], map.vp[2], map.vp[3]);
  EXPECT_EQ(with, without);
  std::size_t lit = 0;
  for (std::size_t i = 0; i < without.size(); i += 4) lit += without[i] > 127;
  // Over 500 lit pixels rules out two equal empty images.
  EXPECT_GT(lit, 500u);
}

// Depth values along one pixel row through the drawn text, left to right (lit pixels only).
std::vector<float> DepthRow(int row, int width) {
  // Reads one row of depths as floats. Keeping only values below the cleared 1.0 closes up the
  // gaps between drawn pixels, left to right.
  std::vector<float> depth(width);
  glReadPixels(0, row, width, 1, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  std::vector<float> out;
  for (float d : depth)
    if (d < 1.0f) out.push_back(d);
  return out;
}

TEST_F(TextTest, ExtrudedTextIsASolidWithFrontBackAndSides) {
  GLint depth_bits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
  // Without depth bits the depth rows carry no information.
  ASSERT_GT(depth_bits, 0);
  const std::uint32_t flat = Base;
  // Arguments (0.5f, 0, 0, 0) build a second set of lists at a new Base, which is what the test
  // uses for the solid. The flat Base is kept so it can be switched back.
  velvik::InitText(0.5f, 0, 0, 0);
  const std::uint32_t solid = Base;
  ASSERT_NE(solid, flat);

  // Turned about y, the flat glyph is one plane (depth changes one way along a row);
  // the solid shows its front and a side, whose depths run opposite ways.
  auto turns = [&](std::uint32_t base) {
    Base = base;
    Frame2D();
    glRotatef(45, 0, 1, 0);
    velvik::PutGLText3D(-0.2f, -0.5f, 0, 1.0f, "I");
    glLoadIdentity();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // The sampled row is 10 pixels below the viewport's middle.
    const std::vector<float> row = DepthRow(vp[1] + vp[3] / 2 - 10, vp[2]);
    int up = 0, down = 0;
    for (std::size_t i = 1; i < row.size(); ++i) {
      up += row[i] > row[i - 1] + 1e-4f;
      down += row[i] < row[i - 1] - 1e-4f;
    }
    return std::pair<int, int>(up, down);
  };
  const auto [flat_up, flat_down] = turns(flat);
  EXPECT_GT(flat_up + flat_down, 10);
  EXPECT_EQ(std::min(flat_up, flat_down), 0);
  const auto [solid_up, solid_down] = turns(solid);
  EXPECT_GT(solid_up, 10);
  EXPECT_GT(solid_down, 10);
  // Restores the flat lists here. GMF comes back with the next SetUp.
  Base = flat;
}

// One glyph's list as recorded while it was compiled: faces with their normals.
struct Face {
  GLenum mode;
  float normal[3];
  std::vector<std::array<float, 3>> vertices;
};

TEST_F(TextTest, ExtrudedGlyphFacesPointOutwards) {
  // A fresh list keeps the demonstration's lists untouched.
  const std::uint32_t list = glGenLists(1);
  GLYPHMETRICSFLOAT m{};
  const float depth = 0.25f;
  glrec::Start();
  ASSERT_TRUE(wglUseFontOutlinesA(velvik::DCWindow, 'O', 1, list, 0.0f, depth, WGL_FONT_POLYGONS, &m));
  glrec::Stop();
  // Extrusion must not change the advance.
  EXPECT_EQ(m.gmfCellIncX, GMF['O'].gmfCellIncX);

  // Primitives are rebuilt from the recording using the last glBegin mode and the last normal,
  // grouping vertices in fours for quads and threes otherwise.
  std::vector<Face> faces;  // one entry per primitive: triangles or quads
  float normal[3] = {0, 0, 0};
  GLenum mode = 0;
  std::vector<std::array<float, 3>> pending;
  for (const glrec::Call& c : glrec::Calls()) {
    const std::string name = c.name;
    if (name == "glBegin") mode = static_cast<GLenum>(c.args[0]);
    if (name == "glNormal3f")
      for (int i = 0; i < 3; ++i) normal[i] = static_cast<float>(c.args[i]);
    if (name == "glVertex3f") {
      pending.push_back({float(c.args[0]), float(c.args[1]), float(c.args[2])});
      const std::size_t n = mode == GL_QUADS ? 4 : 3;
      if (pending.size() == n) {
        faces.push_back({mode, {normal[0], normal[1], normal[2]}, pending});
        pending.clear();
      }
    }
  }
  // Leftover vertices would mean a count that is not a multiple of the group size.
  ASSERT_TRUE(pending.empty());
  std::vector<float> front;  // front triangles, for inside tests
  int fronts = 0, backs = 0, sides = 0;
  for (const Face& f : faces) {
    const auto& v = f.vertices;
    // Geometric normal from the winding: counter-clockwise seen from where the normal points.
    const float ax = v[1][0] - v[0][0], ay = v[1][1] - v[0][1], az = v[1][2] - v[0][2];
    const float bx = v[2][0] - v[0][0], by = v[2][1] - v[0][1], bz = v[2][2] - v[0][2];
    // g is (v1 - v0) × (v2 - v0). For v0 = (0,0,0), v1 = (1,0,0), v2 = (0,1,0), g = (0,0,1), which
    // agrees with a front normal of +z.
    const float gx = ay * bz - az * by, gy = az * bx - ax * bz, gz = ax * by - ay * bx;
    EXPECT_GE(gx * f.normal[0] + gy * f.normal[1] + gz * f.normal[2], 0.0f);
    // Classification: triangles with normal +z are front faces at z = 0, those with -z are back
    // faces at -depth, and anything else must be a quad with a unit normal in the xy plane.
    if (f.mode == GL_TRIANGLES && f.normal[2] == 1.0f) {
      ++fronts;
      for (const auto& p : v) {
        EXPECT_EQ(p[2], 0.0f);
        front.push_back(p[0]);
        front.push_back(p[1]);
      }
    } else if (f.mode == GL_TRIANGLES && f.normal[2] == -1.0f) {
      ++backs;
      for (const auto& p : v) EXPECT_EQ(p[2], -depth);
    } else {
      ASSERT_EQ(f.mode, static_cast<GLenum>(GL_QUADS));
      ++sides;
      EXPECT_NEAR(std::hypot(f.normal[0], f.normal[1]), 1.0, 1e-5);
      EXPECT_EQ(f.normal[2], 0.0f);
    }
  }
  EXPECT_GT(fronts, 10);
  // Every front triangle must have a back twin.
  EXPECT_EQ(backs, fronts);
  EXPECT_GT(sides, 20);
  // Each side's normal leads out of the letter: just outside its middle is no fill, just
  // inside is.
  for (const Face& f : faces) {
    if (f.mode != GL_QUADS) continue;
    // A side quad is upright, so in x and y its vertices lie on the glyph contour, and so does the
    // midpoint of its first two.
    const float mx = (f.vertices[0][0] + f.vertices[1][0]) / 2, my = (f.vertices[0][1] + f.vertices[1][1]) / 2;
    // A step of 2e-3 along the normal must leave the filled front, and the same step against it
    // must land inside.
    EXPECT_FALSE(Covered(front, mx + 2e-3f * f.normal[0], my + 2e-3f * f.normal[1]));
    EXPECT_TRUE(Covered(front, mx - 2e-3f * f.normal[0], my - 2e-3f * f.normal[1]));
  }
  // Exactly one translation is in the list: the advance by the glyph's own metrics.
  EXPECT_EQ(Recorded("glTranslatef").size(), 1u);
  const auto lines = Recorded("glTranslatef");
  ExpectCall(lines[0], "glTranslatef", {m.gmfCellIncX, m.gmfCellIncY, 0});
}

TEST_F(TextTest, UnderlineFlagDrawsNothingMore) {
  // The demonstration asks for an underline; outlines carry none, so the glyphs are the
  // same as without the flag.
  const std::uint32_t list = glGenLists(2);
  std::vector<std::vector<std::string>> traces;
  const HGDIOBJ demo_font = platform::CurrentFont(velvik::DCWindow);
  for (DWORD underline : {0u, 2u}) {
    const HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, underline, 0, ANSI_CHARSET, OUT_TT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, nullptr);
    const HGDIOBJ replaced = SelectObject(velvik::DCWindow, font);
    if (replaced != demo_font) DeleteObject(replaced);
    glrec::Start();
    // Two codes, 'A' and 'B', go into list and list + 1. Null metrics are accepted.
    EXPECT_TRUE(wglUseFontOutlinesA(velvik::DCWindow, 'A', 2, list, 0.0f, 0.0f, WGL_FONT_POLYGONS, nullptr));
    glrec::Stop();
    traces.push_back({});
    for (const glrec::Call& c : glrec::Calls())
      if (std::strcmp(c.name, "glNewList") != 0) traces.back().push_back(glrec::Format(c));
  }
  DeleteObject(SelectObject(velvik::DCWindow, demo_font));
  EXPECT_GT(traces[0].size(), 20u);
  EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(TextTest, LinesFormatDrawsEachContourClosed) {
  const std::uint32_t list = glGenLists(1);
  glrec::Start();
  EXPECT_TRUE(wglUseFontOutlinesA(velvik::DCWindow, 'O', 1, list, 0.0f, 0.0f, WGL_FONT_LINES, nullptr));
  glrec::Stop();
  const auto begins = Recorded("glBegin");
  // WGL_FONT_LINES draws one GL_LINE_LOOP per contour and emits no normals.
  ASSERT_EQ(begins.size(), 2u);  // outside and inside of the 'O'
  for (const auto& b : begins) EXPECT_EQ(b.args[0], GL_LINE_LOOP);
  EXPECT_EQ(Recorded("glNormal3f").size(), 0u);
  const std::size_t flat_vertices = Recorded("glVertex3f").size();

  // Extruded: the back contours too, and an edge from every front point to its back twin.
  glrec::Start();
  EXPECT_TRUE(wglUseFontOutlinesA(velvik::DCWindow, 'O', 1, list, 0.0f, 0.5f, WGL_FONT_LINES, nullptr));
  glrec::Stop();
  const auto modes = Recorded("glBegin");
  // Five begins: two front loops, two back loops and one GL_LINES block. So vertices are n front,
  // n back and 2n edge ends, 4n in all.
  ASSERT_EQ(modes.size(), 5u);
  EXPECT_EQ(modes[4].args[0], GL_LINES);
  const auto vertices = Recorded("glVertex3f");
  ASSERT_EQ(vertices.size(), 4 * flat_vertices);
  for (std::size_t i = 0; i < flat_vertices; ++i) {
    // The back contours repeat the front points in the same order, at z = -0.5.
    EXPECT_EQ(vertices[flat_vertices + i].args[2], -0.5);
    EXPECT_EQ(vertices[flat_vertices + i].args[0], vertices[i].args[0]);
  }
}

TEST_F(TextTest, BadOutlineRequestsFailAndTouchNoList) {
  const std::uint32_t list = glGenLists(4);
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    const char* what;
    HDC dc;
    DWORD first, count, base;
    float deviation, extrusion;
    int format;
  };
  const HDC dc = velvik::DCWindow;
  // Each case changes one argument from an otherwise valid call. The two wrap cases overflow 32
  // bits in base + count and in first + count.
  const Case cases[] = {
      {"dead dc", reinterpret_cast<HDC>(0xFFFFFF), 'A', 4, list, 0, 0, WGL_FONT_POLYGONS},
      {"unknown format", dc, 'A', 4, list, 0, 0, 2},
      {"negative deviation", dc, 'A', 4, list, -0.01f, 0, WGL_FONT_POLYGONS},
      {"NaN deviation", dc, 'A', 4, list, nan, 0, WGL_FONT_POLYGONS},
      {"negative extrusion", dc, 'A', 4, list, 0, -1, WGL_FONT_POLYGONS},
      {"infinite extrusion", dc, 'A', 4, list, 0, inf, WGL_FONT_POLYGONS},
      {"list 0", dc, 'A', 4, 0, 0, 0, WGL_FONT_POLYGONS},
      {"lists wrap", dc, 'A', 32, 0xFFFFFFF0u, 0, 0, WGL_FONT_POLYGONS},
      {"codes wrap", dc, 0xFFFFFFF0u, 32, list, 0, 0, WGL_FONT_POLYGONS},
  };
  GLYPHMETRICSFLOAT m[4] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    glrec::Start();
    EXPECT_EQ(wglUseFontOutlinesA(c.dc, c.first, c.count, c.base, c.deviation, c.extrusion, c.format, m), FALSE);
    glrec::Stop();
    // A refused request must make no GL call.
    EXPECT_TRUE(glrec::Calls().empty());
  }
  // Without a current context nothing can be compiled.
  ASSERT_TRUE(wglMakeCurrent(dc, 0));
  EXPECT_EQ(wglUseFontOutlinesA(dc, 'A', 4, list, 0, 0, WGL_FONT_POLYGONS, m), FALSE);
  ASSERT_TRUE(wglMakeCurrent(dc, velvik::RCWindow));
  // A font deleted while selected has no face: the lists are emptied, not left stale.
  const HFONT gone = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, nullptr);
  const HGDIOBJ demo_font = SelectObject(dc, gone);
  ASSERT_TRUE(wglUseFontOutlinesA(dc, 'A', 1, list, 0, 0, WGL_FONT_POLYGONS, m));
  ASSERT_GT(m[0].gmfCellIncX, 0.0f);
  ASSERT_TRUE(DeleteObject(gone));
  // The failed call zeroes the metrics. Calling the list afterwards shows no translation, so the
  // list was emptied.
  EXPECT_EQ(wglUseFontOutlinesA(dc, 'A', 1, list, 0, 0, WGL_FONT_POLYGONS, m), FALSE);
  EXPECT_EQ(m[0].gmfCellIncX, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glCallList(list);
  EXPECT_EQ(Modelview()[12], 0.0);
  SelectObject(dc, demo_font);
  // Nothing asked, nothing done.
  glrec::Start();
  // A count of 0 returns TRUE and makes no GL call.
  EXPECT_EQ(wglUseFontOutlinesA(dc, 'A', 0, list, 0, 0, WGL_FONT_POLYGONS, m), TRUE);
  glrec::Stop();
  EXPECT_TRUE(glrec::Calls().empty());
  const GLYPHMETRICSFLOAT zero{};
  EXPECT_EQ(std::memcmp(&m[0], &zero, sizeof zero), 0);
  // The device context must end with the demonstration's font selected again.
  EXPECT_EQ(platform::CurrentFont(dc), demo_font);
}

}  // namespace
