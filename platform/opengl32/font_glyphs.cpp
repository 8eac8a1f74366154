// Glyph geometry: FreeType outline -> flattened contours -> GLU triangles, in em units.
#include "platform/opengl32/font_glyphs.h"

#include <algorithm>
#include <cmath>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi32/font_face.h"

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Caps the chords per curve whatever the tolerance, so a very fine deviation cannot make a single
// curve emit unbounded points.
constexpr int kMaxSegmentsPerCurve = 64;

// ---- flattening ----

struct Flattener {
  // The source whose points and ends receive the output; x, y follow the outline in untransformed
  // font units so the curve formulas can work on raw control points.
  GlyphSource* s;
  double x = 0, y = 0;  // current point, font units, before the transform

  // Applies the shear, then the width stretch, then the orientation rotation, and divides by em.
  // For example, with em 2048 and no shear, stretch or rotation, the point (1024, 0) becomes (0.5,
  // 0). A point equal to the contour's previous one is dropped, so repeated points add no
  // zero-length edges.
  void Emit(double px, double py) {
    const double sx = (px + s->shear * py) * s->x_scale;
    const double tx = (sx * s->cos_o - py * s->sin_o) / s->em;
    const double ty = (sx * s->sin_o + py * s->cos_o) / s->em;
    const std::size_t begin = s->ends.empty() ? 0 : s->ends.back();
    if (s->points.size() > begin) {
      const auto& last = s->points.back();
      if (last[0] == tx && last[1] == ty) return;
    }
    s->points.push_back({tx, ty, 0.0});
  }

  // Picks n so the chord error bound / n² stays within the tolerance, clamped to 1..64. For
  // example, a bound of 400 units at tolerance 1 gives ceil(sqrt(400)) = 20 chords. A zero or NaN
  // bound (a straight curve) gives one chord.
  int Segments(double deviation_bound) const {
    if (!(deviation_bound > 0)) return 1;
    const double n = std::ceil(std::sqrt(deviation_bound / s->tolerance));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxSegmentsPerCurve)));
  }
};

// Ends the contour that is open in points since the last recorded end. A final point repeating the
// first is removed because contours close implicitly. Fewer than three points are discarded with
// no end recorded, so later code sees only contours with area.
void CloseContour(GlyphSource* s) {
  const std::size_t begin = s->ends.empty() ? 0 : s->ends.back();
  if (s->points.size() > begin + 1 && s->points.back() == s->points[begin]) s->points.pop_back();
  if (s->points.size() < begin + 3)
    s->points.resize(begin);  // no area: a point or a line
  else
    s->ends.push_back(static_cast<std::uint32_t>(s->points.size()));
}

// A move starts a new contour, so the previous one is closed first. On the first move nothing is
// open and CloseContour leaves points empty.
int MoveTo(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  CloseContour(f->s);
  f->x = to->x;
  f->y = to->y;
  f->Emit(f->x, f->y);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->x = to->x;
  f->y = to->y;
  f->Emit(f->x, f->y);
  return 0;
}

int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  const double x0 = f->x, y0 = f->y, x1 = c->x, y1 = c->y, x2 = to->x, y2 = to->y;
  // Chord error of n equal steps is at most |P0 - 2 P1 + P2| / (4 n^2).
  const int n = f->Segments(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2) / 4.0);
  // Steps start at i = 1 because the curve's start point was already emitted by the previous
  // segment.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    f->Emit(u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2);
  }
  f->x = x2;
  f->y = y2;
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  const double x0 = f->x, y0 = f->y, x1 = c1->x, y1 = c1->y, x2 = c2->x, y2 = c2->y;
  const double x3 = to->x, y3 = to->y;
  // |B''| <= 6 max(|P0 - 2 P1 + P2|, |P1 - 2 P2 + P3|); chord error <= |B''| / (8 n^2).
  const double m = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                            std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
  const int n = f->Segments(6.0 * m / 8.0);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    f->Emit(a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3);
  }
  f->x = x3;
  f->y = y3;
  return 0;
}

// ---- tessellation callbacks ----

void TessVertex(void* vertex, void* polygon) {
  auto* s = static_cast<GlyphSource*>(polygon);
  const auto* v = static_cast<const double*>(vertex);
  s->out_triangles->push_back(static_cast<float>(v[0]));
  s->out_triangles->push_back(static_cast<float>(v[1]));
}

void TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* polygon) {
  auto* s = static_cast<GlyphSource*>(polygon);
  // A deque keeps earlier elements in place when it grows, so pointers already handed to GLU stay
  // valid while the polygon is tessellated.
  s->combined.push_back({coords[0], coords[1], coords[2]});
  *out = s->combined.back().data();
}

void TessError(GLenum, void* polygon) { static_cast<GlyphSource*>(polygon)->tess_error = true; }

void TessBegin(GLenum, void*) {}
void TessEdgeFlag(GLboolean, void*) {}  // its presence makes GLU emit plain triangles

using TessCallback = _GLUfuncptr;

// Symbol-encoded fonts place their glyphs at 0xF000 plus the code. The retry uses the raw code,
// not the Windows-1252 translation.
FT_UInt GlyphIndex(FT_Face face, std::uint32_t code) {
  const std::uint32_t unicode = code < 256 ? Cp1252ToUnicode(static_cast<std::uint8_t>(code)) : code;
  FT_UInt index = FT_Get_Char_Index(face, unicode);
  if (index == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
    index = FT_Get_Char_Index(face, 0xF000 | code);
  return index;  // 0 is the font's missing-glyph shape
}

// Filled area of the source's contours into geometry->triangles.
void Tessellate(GlyphSource* s, bool even_odd, GlyphGeometry* g) {
  if (s->ends.empty()) return;
  s->combined.clear();
  s->tess_error = false;
  s->out_triangles = &g->triangles;
  gluTessProperty(s->tess, GLU_TESS_WINDING_RULE,
                  even_odd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
  gluTessBeginPolygon(s->tess, s);
  std::size_t begin = 0;
  for (std::uint32_t end : s->ends) {
    gluTessBeginContour(s->tess);
    for (std::size_t i = begin; i < end; ++i) gluTessVertex(s->tess, s->points[i].data(), s->points[i].data());
    gluTessEndContour(s->tess);
    begin = end;
  }
  gluTessEndPolygon(s->tess);
  s->out_triangles = nullptr;
  // Triangles are six floats each; an error or a partial triangle clears all of them, so the glyph
  // keeps its contours and metrics but fills nothing.
  if (s->tess_error || g->triangles.size() % 6 != 0) {
    g->triangles.clear();
    return;
  }
  // Every triangle counter-clockwise seen from +z.
  float* t = g->triangles.data();
  // The sign of the cross product of edges AB and AC gives the winding; a clockwise triangle has
  // its second and third vertices swapped. For example, (0,0),(0,1),(1,0) has area -1 and becomes
  // (0,0),(1,0),(0,1).
  for (std::size_t i = 0; i < g->triangles.size(); i += 6) {
    const double area = (double(t[i + 2]) - t[i]) * (double(t[i + 5]) - t[i + 1]) -
                        (double(t[i + 4]) - t[i]) * (double(t[i + 3]) - t[i + 1]);
    if (area < 0) {
      std::swap(t[i + 2], t[i + 4]);
      std::swap(t[i + 3], t[i + 5]);
    }
  }
}

}  // namespace

bool OpenGlyphSource(const LOGFONTA& font, double deviation, GlyphSource* source) {
  if (!source) return false;
  FontFaceChoice choice;
  if (!ChooseFontFace(font, &choice)) return false;
  FT_Face face = OpenFontFace(choice);
  if (!face) return false;
  GLUtesselator* tess = gluNewTess();
  if (!tess) {
    FT_Done_Face(face);
    return false;
  }
  // Fixing the normal to +z lets GLU judge windings in the glyph plane rather than guess the plane
  // from the data.
  gluTessNormal(tess, 0, 0, 1);
  // The _DATA forms pass the GlyphSource that Tessellate gives to gluTessBeginPolygon, which is
  // how TessVertex, TessCombine and TessError find their output.
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&TessBegin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&TessEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&TessVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&TessError));

  GlyphSource& s = *source;
  s.face = face;
  s.tess = tess;
  s.em = face->units_per_EM;
  // Deviation 0 (or anything finer) is one design unit: outlines are defined on that grid.
  s.tolerance = std::max(1.0, std::isfinite(deviation) ? deviation * s.em : 1.0);
  s.shear = choice.oblique ? kObliqueShear : 0.0;
  // Emboldening grows the outline by one 24th of an em, in font units, on both axes.
  s.embolden = choice.embolden ? s.em / 24.0 : 0.0;
  s.x_scale = 1.0;
  if (font.lfWidth != 0 && font.lfHeight != 0) {
    // A width asks for that average character width at the font's height (negative: the
    // em height; positive: the cell height, ascender to descender).
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double cell = double(face->ascender) - face->descender;
    const double em_pixels = font.lfHeight < 0 ? -double(font.lfHeight)
                                               : (cell > 0 ? font.lfHeight * s.em / cell : 0.0);
    if (os2 && os2->xAvgCharWidth > 0 && em_pixels > 0)
      s.x_scale = std::abs(double(font.lfWidth)) / (os2->xAvgCharWidth * em_pixels / s.em);
  }
  // Orientation and escapement are tenths of a degree, so 900 gives π/2.
  const double o = font.lfOrientation * kPi / 1800.0, e = font.lfEscapement * kPi / 1800.0;
  s.cos_o = std::cos(o);
  s.sin_o = std::sin(o);
  s.cos_e = std::cos(e);
  s.sin_e = std::sin(e);
  return true;
}

void CloseGlyphSource(GlyphSource* source) {
  if (!source) return;
  if (source->tess) gluDeleteTess(source->tess);
  if (source->face) FT_Done_Face(source->face);
  source->tess = nullptr;
  source->face = nullptr;
}

// The outputs are cleared first so every false return leaves empty geometry and zero metrics.
bool BuildGlyph(GlyphSource* s, std::uint32_t code, GlyphGeometry* g) {
  g->triangles.clear();
  g->contours.clear();
  g->contour_ends.clear();
  g->metrics = GLYPHMETRICSFLOAT{};
  if (!s || !s->face || !s->tess) return false;

  // Loading unscaled and unhinted keeps the outline in design units, which matches the em divisor
  // in Emit.
  const FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;
  if (FT_Load_Glyph(s->face, GlyphIndex(s->face, code), flags) != 0) return false;
  FT_GlyphSlot slot = s->face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  FT_Outline* outline = &slot->outline;
  double advance = static_cast<double>(slot->metrics.horiAdvance);
  if (s->embolden > 0 && outline->n_points > 0) {
    const FT_Pos strength = static_cast<FT_Pos>(std::lround(s->embolden));
    FT_Outline_EmboldenXY(outline, strength, strength);
    // The advance grows by the same strength the outline was widened by.
    advance += strength;
  }

  // Flatten every contour.
  s->points.clear();
  s->ends.clear();
  Flattener f{s};
  FT_Outline_Funcs funcs{};
  funcs.move_to = &MoveTo;
  funcs.line_to = &LineTo;
  funcs.conic_to = &ConicTo;
  funcs.cubic_to = &CubicTo;
  // A glyph without contours, such as a space, skips flattening but still gets its advance.
  if (outline->n_contours > 0 && FT_Outline_Decompose(outline, &funcs, &f) != 0) return false;
  if (outline->n_contours > 0) CloseContour(s);

  // TrueType fills to the right of its contours, PostScript outlines to the left; turn
  // the latter round so every contour has its fill on the right.
  const bool fill_left = FT_Outline_Get_Orientation(outline) == FT_ORIENTATION_POSTSCRIPT;
  const bool even_odd = (outline->flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;

  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  std::size_t begin = 0;
  for (std::uint32_t end : s->ends) {
    for (std::size_t k = begin; k < end; ++k) {
      // For a PostScript outline this reads the contour from its end back to its start, so the
      // stored order keeps the fill on the right. Tessellation still uses the unreversed points,
      // since its triangles are turned afterwards.
      const auto& p = s->points[fill_left ? begin + (end - 1 - k) : k];
      g->contours.push_back(static_cast<float>(p[0]));
      g->contours.push_back(static_cast<float>(p[1]));
      // The first point seeds the bounds; with no points the box stays at zero.
      if (g->contours.size() == 2) {
        min_x = max_x = p[0];
        min_y = max_y = p[1];
      }
      min_x = std::min(min_x, p[0]);
      max_x = std::max(max_x, p[0]);
      min_y = std::min(min_y, p[1]);
      max_y = std::max(max_y, p[1]);
    }
    g->contour_ends.push_back(end);
    begin = end;
  }

  Tessellate(s, even_odd, g);

  // The advance is stretched by x_scale, divided by em, and turned by escapement. The black box
  // and origin come from the transformed points, with the origin at the box's upper-left corner.
  const double inc = advance * s->x_scale / s->em;
  g->metrics.gmfBlackBoxX = static_cast<float>(max_x - min_x);
  g->metrics.gmfBlackBoxY = static_cast<float>(max_y - min_y);
  g->metrics.gmfptGlyphOrigin = {static_cast<float>(min_x), static_cast<float>(max_y)};
  g->metrics.gmfCellIncX = static_cast<float>(inc * s->cos_e);
  g->metrics.gmfCellIncY = static_cast<float>(inc * s->sin_e);
  return true;
}

}  // namespace platform
