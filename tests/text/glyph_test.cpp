// Glyph geometry for outline display lists, checked against FreeType itself: no window.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi32/font_face.h"
#include "platform/opengl32/font_glyphs.h"
#include "tests/text/triangles.h"

namespace {

// Every field not set here stays zero from value-initialisation; strncpy copies at most
// LF_FACESIZE-1 bytes, so the name's last byte stays that zero terminator.
LOGFONTA Font(const char* face, int weight, BYTE italic = 0, int escapement = 0, int orientation = 0,
              int height = -12, int width = 0) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// An open glyph source for one logical font, closed at scope end.
struct Source {
  platform::GlyphSource s;
  // A failed open is reported through EXPECT_TRUE but the object is still built, and the
  // destructor still closes it.
  explicit Source(const LOGFONTA& lf, double deviation = 0.0) {
    EXPECT_TRUE(platform::OpenGlyphSource(lf, deviation, &s));
  }
  ~Source() { platform::CloseGlyphSource(&s); }
  platform::GlyphGeometry Glyph(std::uint32_t code) {
    platform::GlyphGeometry g;
    EXPECT_TRUE(platform::BuildGlyph(&s, code, &g)) << code;
    return g;
  }
};

// FreeType's own view of the face fontconfig picks for `lf`.
struct Reference {
  FT_Face face = nullptr;
  // Opens the very file and face index the chooser picked, so the raw FreeType data compared
  // against is that face's own.
  explicit Reference(const LOGFONTA& lf) {
    platform::FontFaceChoice choice;
    EXPECT_TRUE(platform::ChooseFontFace(lf, &choice));
    EXPECT_EQ(FT_New_Face(platform::FreeTypeLibrary(), choice.file.c_str(), choice.index, &face), 0);
  }
  ~Reference() {
    if (face) FT_Done_Face(face);
  }
};

// Triangles are flat (x, y) triples, six floats each; each adds half the cross product of (b-a)
// and (c-a), positive when counter-clockwise, e.g. (0,0),(1,0),(0,1) gives 0.5.
double TriangleArea(const std::vector<float>& t) {
  double sum = 0;
  for (std::size_t i = 0; i < t.size(); i += 6)
    sum += 0.5 * ((double(t[i + 2]) - t[i]) * (double(t[i + 5]) - t[i + 1]) -
                  (double(t[i + 4]) - t[i]) * (double(t[i + 3]) - t[i + 1]));
  return sum;
}

// Signed area of every contour together (clockwise negative).
double ContourArea(const platform::GlyphGeometry& g) {
  double sum = 0;
  std::size_t begin = 0;
  // contour_ends holds exclusive point indices into the flat (x, y) contours; each contour is
  // closed by wrapping its last point back to begin, the shoelace sum.
  for (std::uint32_t end : g.contour_ends) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::size_t j = i + 1 < end ? i + 1 : begin;
      sum += 0.5 * (double(g.contours[2 * i]) * g.contours[2 * j + 1] -
                    double(g.contours[2 * j]) * g.contours[2 * i + 1]);
    }
    begin = end;
  }
  return sum;
}

using text_test::Covered;

// Bytes 0x80 to 0x9F move to the Windows characters except unassigned ones such as 0x81, which
// pass through unchanged; every other byte equals its Latin-1 code point.
TEST(Cp1252ToUnicode, MapsTheWindowsRowAndKeepsLatin1) {
  const std::pair<int, std::uint32_t> cases[] = {
      {'A', 'A'},      {0x00, 0x00},    {0x7F, 0x7F},    {0x80, 0x20AC}, {0x81, 0x81},
      {0x8C, 0x0152},  {0x99, 0x2122},  {0x9F, 0x0178},  {0xA0, 0xA0},   {0xE8, 0xE8},
      {0xFF, 0xFF},
  };
  for (auto [byte, unicode] : cases)
    EXPECT_EQ(platform::Cp1252ToUnicode(static_cast<std::uint8_t>(byte)), unicode) << byte;
}

TEST(BuildGlyph, MetricsAreFreeTypesInEmUnits) {
  const LOGFONTA lf = Font("", FW_BOLD);
  Source source(lf);
  Reference ref(lf);
  ASSERT_NE(ref.face, nullptr);
  ASSERT_EQ(FT_Select_Charmap(ref.face, FT_ENCODING_UNICODE), 0);
  // FT_LOAD_NO_SCALE gives design units, so dividing by units_per_EM gives the em-relative values
  // BuildGlyph reports.
  const double em = ref.face->units_per_EM;
  // Code, and the code point FreeType should be asked for.
  const std::pair<std::uint32_t, FT_ULong> cases[] = {
      {'A', 'A'}, {'g', 'g'}, {'6', '6'}, {' ', ' '}, {'u', 'u'},
      {0xE8, 0x00E8}, {0x80, 0x20AC}, {0x8C, 0x0152}, {0x2122, 0x2122},
  };
  for (auto [code, unicode] : cases) {
    SCOPED_TRACE(code);
    const FT_UInt index = FT_Get_Char_Index(ref.face, unicode);
    ASSERT_NE(index, 0u);
    FT_Fixed advance = 0;
    ASSERT_EQ(FT_Get_Advance(ref.face, index, FT_LOAD_NO_SCALE, &advance), 0);
    ASSERT_EQ(FT_Load_Glyph(ref.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    FT_BBox box;
    FT_Outline_Get_BBox(&ref.face->glyph->outline, &box);

    const platform::GlyphGeometry g = source.Glyph(code);
    EXPECT_FLOAT_EQ(g.metrics.gmfCellIncX, static_cast<float>(advance / em));
    EXPECT_EQ(g.metrics.gmfCellIncY, 0.0f);
    // A glyph with no outline points, such as the space, keeps only its advance: no black box and
    // no triangles.
    if (ref.face->glyph->outline.n_points == 0) {
      EXPECT_EQ(g.metrics.gmfBlackBoxX, 0.0f);
      EXPECT_TRUE(g.triangles.empty());
      continue;
    }
    // Chords meet the curve at their ends, so the box can only shrink, by at most the
    // deviation (one design unit).
    const double unit = 1.0 / em, slack = 1.5 * unit;
    EXPECT_NEAR(g.metrics.gmfptGlyphOrigin.x, box.xMin / em, slack);
    EXPECT_NEAR(g.metrics.gmfptGlyphOrigin.y, box.yMax / em, slack);
    EXPECT_NEAR(g.metrics.gmfBlackBoxX, (box.xMax - box.xMin) / em, 2 * slack);
    EXPECT_NEAR(g.metrics.gmfBlackBoxY, (box.yMax - box.yMin) / em, 2 * slack);
  }
}

TEST(BuildGlyph, FillsStrokesAndLeavesCountersOpen) {
  Source source(Font("", FW_BOLD));
  for (char c : std::string("6uOBAae%8")) {
    SCOPED_TRACE(std::string(1, c));
    const platform::GlyphGeometry g = source.Glyph(static_cast<unsigned char>(c));
    ASSERT_FALSE(g.triangles.empty());
    ASSERT_EQ(g.triangles.size() % 6, 0u);
    // Every triangle faces +z, and together they cover exactly the area inside the
    // contours: a filled counter would add its area.
    for (std::size_t i = 0; i < g.triangles.size(); i += 6) {
      // Each triangle on its own must not be clockwise.
      std::vector<float> one(g.triangles.begin() + i, g.triangles.begin() + i + 6);
      EXPECT_GE(TriangleArea(one), 0.0);
    }
    const double area = TriangleArea(g.triangles);
    // The contours run clockwise around the fill, so their signed area is negative; the tolerance
    // is relative to the glyph's area.
    EXPECT_NEAR(area, -ContourArea(g), 1e-4 * area);
    // Every contour has the fill on its right and open space on its left.
    const double eps = 2e-3;
    std::size_t begin = 0, edges = 0;
    for (std::uint32_t end : g.contour_ends) {
      for (std::size_t i = begin; i < end; ++i) {
        const std::size_t j = i + 1 < end ? i + 1 : begin;
        const double ax = g.contours[2 * i], ay = g.contours[2 * i + 1];
        const double dx = g.contours[2 * j] - ax, dy = g.contours[2 * j + 1] - ay;
        const double len = std::hypot(dx, dy);
        if (len < 0.02) continue;
        const double mx = ax + dx / 2, my = ay + dy / 2, nx = -dy / len, ny = dx / len;
        EXPECT_TRUE(Covered(g.triangles, mx - eps * nx, my - eps * ny)) << "right of edge " << i;
        EXPECT_FALSE(Covered(g.triangles, mx + eps * nx, my + eps * ny)) << "left of edge " << i;
        ++edges;
      }
      begin = end;
    }
    // At least one edge must have been long enough to probe.
    EXPECT_GT(edges, 0u);
  }
  // The middle of the 'O' and of the loop of the '6' are empty.
  const platform::GlyphGeometry o = source.Glyph('O');
  // gmfptGlyphOrigin.y is the top of the black box, so half its height is subtracted to reach the
  // middle.
  EXPECT_FALSE(Covered(o.triangles, o.metrics.gmfptGlyphOrigin.x + o.metrics.gmfBlackBoxX / 2,
                       o.metrics.gmfptGlyphOrigin.y - o.metrics.gmfBlackBoxY / 2));
  const platform::GlyphGeometry six = source.Glyph('6');
  ASSERT_EQ(six.contour_ends.size(), 2u);
  // The loop's contour is the one running counter-clockwise (fill on its right, outside).
  double cx = 0, cy = 0, area[2] = {0, 0};
  // The 0.5 factor is left out because only the sign of each contour's area is used.
  for (int k = 0; k < 2; ++k) {
    const std::size_t b = k ? six.contour_ends[0] : 0, e = six.contour_ends[k];
    for (std::size_t i = b; i < e; ++i) {
      const std::size_t j = i + 1 < e ? i + 1 : b;
      area[k] += six.contours[2 * i] * six.contours[2 * j + 1] - six.contours[2 * j] * six.contours[2 * i + 1];
    }
  }
  // Exactly one of the two contours runs counter-clockwise; that one is the loop.
  ASSERT_TRUE((area[0] > 0) != (area[1] > 0));
  const int hole = area[0] > 0 ? 0 : 1;
  const std::size_t b = hole ? six.contour_ends[0] : 0, e = six.contour_ends[hole];
  // left tracks the loop's leftmost point; 0.03 em further left must land in the stroke, while the
  // average of the loop's points must be empty.
  std::size_t left = b;
  for (std::size_t i = b; i < e; ++i) {
    cx += six.contours[2 * i] / (e - b);
    cy += six.contours[2 * i + 1] / (e - b);
    if (six.contours[2 * i] < six.contours[2 * left]) left = i;
  }
  EXPECT_TRUE(Covered(six.triangles, six.contours[2 * left] - 0.03, six.contours[2 * left + 1]))
      << "the stroke left of the loop";
  EXPECT_FALSE(Covered(six.triangles, cx, cy));
}

TEST(BuildGlyph, DeviationZeroIsTheFinestSubdivision) {
  std::vector<std::size_t> points;
  // Larger deviations allow coarser chords, so each step should leave the 'O' with fewer contour
  // floats.
  for (double deviation : {0.0, 1e-6, 0.002, 0.02}) {
    Source source(Font("", FW_BOLD), deviation);
    points.push_back(source.Glyph('O').contours.size());
  }
  EXPECT_EQ(points[0], points[1]);  // finer than a design unit is a design unit
  EXPECT_GT(points[1], points[2]);
  EXPECT_GT(points[2], points[3]);
}

// Each case: a logical font, the upright font it is compared with, and how a point and
// the advance of the upright glyph map onto the case's glyph.
struct TransformCase {
  const char* name;
  LOGFONTA font, upright;
  // A point (x, y) of the upright glyph maps to (xx x + xy y, yx x + yy y); its advance adv maps
  // to (ax adv, ay adv).
  double xx, xy, yx, yy;  // point map: (xx x + xy y, yx x + yy y)
  double ax, ay;          // advance map: (ax adv, ay adv)
};

TEST(BuildGlyph, EscapementOrientationSlantAndWidthTransformTheGlyph) {
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  Reference ref(Font("", FW_BOLD));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ref.face, FT_SFNT_OS2));
  ASSERT_NE(os2, nullptr);
  // The wanted average width is one em, so the x scale is em over xAvgCharWidth; for example an em
  // of 2000 with an average of 1000 gives a stretch of 2.
  const double stretch = double(ref.face->units_per_EM) / os2->xAvgCharWidth;  // width 12 at em 12
  const TransformCase cases[] = {
      {"both 90", Font("", FW_BOLD, 0, 900, 900), Font("", FW_BOLD), 0, -1, 1, 0, 0, 1},
      {"escapement 30 only", Font("", FW_BOLD, 0, 300, 0), Font("", FW_BOLD), 1, 0, 0, 1, c30, s30},
      {"orientation 30 only", Font("", FW_BOLD, 0, 0, 300), Font("", FW_BOLD), c30, -s30, s30, c30, 1, 0},
      {"synthetic slant", Font("DejaVu Math TeX Gyre", FW_NORMAL, 1),
       Font("DejaVu Math TeX Gyre", FW_NORMAL), 1, platform::kObliqueShear, 0, 1, 1, 0},
      {"width", Font("", FW_BOLD, 0, 0, 0, -12, 12), Font("", FW_BOLD), stretch, 0, 0, 1, stretch, 0},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    Source turned(c.font), upright(c.upright);
    for (std::uint32_t code : {'A', 'l', '6'}) {
      const platform::GlyphGeometry a = upright.Glyph(code), b = turned.Glyph(code);
      ASSERT_EQ(a.contours.size(), b.contours.size());
      for (std::size_t i = 0; i < a.contours.size(); i += 2) {
        const double x = a.contours[i], y = a.contours[i + 1];
        EXPECT_NEAR(b.contours[i], c.xx * x + c.xy * y, 1e-5);
        EXPECT_NEAR(b.contours[i + 1], c.yx * x + c.yy * y, 1e-5);
      }
      EXPECT_NEAR(b.metrics.gmfCellIncX, c.ax * a.metrics.gmfCellIncX, 1e-6);
      EXPECT_NEAR(b.metrics.gmfCellIncY, c.ay * a.metrics.gmfCellIncX, 1e-6);
      // A linear map scales area by the absolute value of its determinant.
      EXPECT_NEAR(TriangleArea(b.triangles), std::abs(c.xx * c.yy - c.xy * c.yx) * TriangleArea(a.triangles),
                  1e-4 * TriangleArea(a.triangles));
    }
  }
}

TEST(BuildGlyph, SyntheticBoldThickensAndWidens) {
  Source regular(Font("DejaVu Math TeX Gyre", FW_NORMAL)), bold(Font("DejaVu Math TeX Gyre", FW_BOLD));
  // A positive embolden shows that synthetic bold was chosen for this one-face family.
  ASSERT_TRUE(bold.s.embolden > 0);
  const double em = regular.s.em;
  for (std::uint32_t code : {'l', 'o'}) {
    const platform::GlyphGeometry a = regular.Glyph(code), b = bold.Glyph(code);
    // The advance grows by em/24 rounded to whole design units and then divided by em; at an em of
    // 2048, 85.33 rounds to 85, giving 85/2048.
    EXPECT_NEAR(b.metrics.gmfCellIncX - a.metrics.gmfCellIncX, std::lround(em / 24) / em, 1e-6);
    EXPECT_GT(b.metrics.gmfBlackBoxX, a.metrics.gmfBlackBoxX);
    EXPECT_GT(TriangleArea(b.triangles), 1.1 * TriangleArea(a.triangles));
  }
}

}  // namespace
