// wglUseFontOutlinesA: glyph geometry compiled into display lists.
#include "platform/opengl32/font_outlines.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <GL/gl.h>

#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/font_object.h"
#include "platform/opengl32.h"
#include "platform/opengl32/font_glyphs.h"

namespace {

using platform::GlyphGeometry;

// Draws the front face at z = 0. When depth is above 0, it also draws a back face at -depth and
// one quad per contour edge between them, each with its normal.
void EmitPolygons(const GlyphGeometry& g, float depth) {
  const std::vector<float>& t = g.triangles;
  if (!t.empty()) {
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < t.size(); i += 2) glVertex3f(t[i], t[i + 1], 0.0f);
    glEnd();
  }
  if (depth <= 0.0f) return;
  if (!t.empty()) {
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, -1.0f);
    for (std::size_t i = 0; i < t.size(); i += 6) {  // reversed: counter-clockwise seen from -z
      glVertex3f(t[i], t[i + 1], -depth);
      glVertex3f(t[i + 4], t[i + 5], -depth);
      glVertex3f(t[i + 2], t[i + 3], -depth);
    }
    glEnd();
  }
  // Side walls: the fill lies right of each contour edge, so the outward normal is to its left.
  const std::vector<float>& c = g.contours;
  glBegin(GL_QUADS);
  std::size_t begin = 0;
  for (std::uint32_t end : g.contour_ends) {
    for (std::size_t i = begin; i < end; ++i) {
      // The last point pairs with the contour's first, closing the wall around the contour.
      const std::size_t j = i + 1 < end ? i + 1 : begin;
      const float ax = c[2 * i], ay = c[2 * i + 1], bx = c[2 * j], by = c[2 * j + 1];
      const float dx = bx - ax, dy = by - ay;
      const float len = std::sqrt(dx * dx + dy * dy);
      // Coincident points give no wall. The negated comparison also skips a NaN length.
      if (!(len > 0.0f)) continue;
      // Turning the edge a quarter left gives the outward normal. For example, an edge running +x
      // has its fill below it and gets normal (0, 1).
      glNormal3f(-dy / len, dx / len, 0.0f);
      glVertex3f(ax, ay, 0.0f);
      glVertex3f(bx, by, 0.0f);
      glVertex3f(bx, by, -depth);
      glVertex3f(ax, ay, -depth);
    }
    begin = end;
  }
  glEnd();
}

void EmitContourLines(const GlyphGeometry& g, float z) {
  std::size_t begin = 0;
  for (std::uint32_t end : g.contour_ends) {
    glBegin(GL_LINE_LOOP);
    for (std::size_t i = begin; i < end; ++i) glVertex3f(g.contours[2 * i], g.contours[2 * i + 1], z);
    glEnd();
    begin = end;
  }
}

// The front loop is always drawn. An extruded glyph with contours adds the back loop and one
// connecting line per point.
void EmitLines(const GlyphGeometry& g, float depth) {
  EmitContourLines(g, 0.0f);
  if (depth <= 0.0f || g.contours.empty()) return;
  EmitContourLines(g, -depth);
  glBegin(GL_LINES);
  for (std::size_t i = 0; i < g.contours.size(); i += 2) {
    glVertex3f(g.contours[i], g.contours[i + 1], 0.0f);
    glVertex3f(g.contours[i], g.contours[i + 1], -depth);
  }
  glEnd();
}

}  // namespace

BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD list_base, float deviation,
                         float extrusion, int format, GLYPHMETRICSFLOAT* metrics) {
  if (!platform::FindDC(dc) || wglGetCurrentContext() == 0) return FALSE;
  if (format != WGL_FONT_POLYGONS && format != WGL_FONT_LINES) return FALSE;
  if (!std::isfinite(deviation) || deviation < 0.0f) return FALSE;
  if (!std::isfinite(extrusion) || extrusion < 0.0f) return FALSE;
  if (list_base == 0) return FALSE;
  const std::uint64_t limit = std::uint64_t{std::numeric_limits<DWORD>::max()} + 1;
  // The last list is list_base + count - 1, which must fit a DWORD. For example, base 0xFFFFFFFF
  // with count 1 passes, and with count 2 fails.
  if (list_base + std::uint64_t{count} > limit || first + std::uint64_t{count} > limit) return FALSE;
  if (count == 0) return TRUE;

  const platform::Font* font = platform::Find<platform::Font>(platform::CurrentFont(dc));
  platform::GlyphSource source;
  if (!font || !platform::OpenGlyphSource(font->logfont, deviation, &source)) {
    // No face: the lists draw nothing and do not advance.
    for (DWORD i = 0; i < count; ++i) {
      glNewList(list_base + i, GL_COMPILE);
      glEndList();
      if (metrics) metrics[i] = GLYPHMETRICSFLOAT{};
    }
    return FALSE;
  }

  GlyphGeometry geometry;
  bool all = true;
  for (DWORD i = 0; i < count; ++i) {
    // A glyph that fails still gets an empty list that does not advance, and its zeroed metrics.
    // Only the return value reports it.
    const bool built = platform::BuildGlyph(&source, first + i, &geometry);
    all = all && built;
    if (metrics) metrics[i] = geometry.metrics;
    glNewList(list_base + i, GL_COMPILE);
    if (built) {
      if (format == WGL_FONT_POLYGONS)
        EmitPolygons(geometry, extrusion);
      else
        EmitLines(geometry, extrusion);
      // Each list ends by moving the origin by the advance, so calling lists in sequence lays out
      // a line of text.
      glTranslatef(geometry.metrics.gmfCellIncX, geometry.metrics.gmfCellIncY, 0.0f);
    }
    glEndList();
  }
  platform::CloseGlyphSource(&source);
  return all ? TRUE : FALSE;
}
