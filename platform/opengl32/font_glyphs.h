// Internal: glyph geometry for outline display lists. FreeType outlines are flattened into
// chords, turned by the logical font's transform and tessellated by GLU; no GL context is
// needed here.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include <GL/glu.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi32/code_page.h"
#include "platform/gdi32/font.h"
#include "platform/opengl32/font_outlines.h"

namespace platform {

// One glyph, in em units.
struct GlyphGeometry {
  // Filled area: x, y of three vertices per triangle, counter-clockwise seen from +z.
  std::vector<float> triangles;
  // Flattened contours: x, y per point, each contour closed implicitly, every contour
  // running with the filled side on its right.
  std::vector<float> contours;
  std::vector<std::uint32_t> contour_ends;  // one past each contour's last point
  GLYPHMETRICSFLOAT metrics{};
};

// An open face with the transform of one logical font, and the scratch space reused from
// glyph to glyph.
struct GlyphSource {
  FT_Face face = nullptr;
  GLUtesselator* tess = nullptr;
  double em = 1.0;         // font units per em
  double tolerance = 1.0;  // largest chord deviation, font units
  double shear = 0.0;      // synthetic slant
  double embolden = 0.0;   // synthetic emboldening strength, font units
  double x_scale = 1.0;    // width stretch
  double cos_o = 1.0, sin_o = 0.0;  // glyph rotation (orientation)
  double cos_e = 1.0, sin_e = 0.0;  // advance direction (escapement)

  // scratch
  std::vector<std::array<double, 3>> points;    // flattened, transformed contour points
  std::vector<std::uint32_t> ends;
  std::deque<std::array<double, 3>> combined;  // vertices the tessellator makes
  std::vector<float>* out_triangles = nullptr;
  bool tess_error = false;
};

// Opens the face for `font` (fontconfig's choice) with chord deviation `deviation` (em
// units, 0 for one design unit). False when no face can be found or loaded.
bool OpenGlyphSource(const LOGFONTA& font, double deviation, GlyphSource* source);
void CloseGlyphSource(GlyphSource* source);

// Builds the glyph of character code `code` (below 256 a Windows-1252 byte, else Unicode).
// False when the glyph cannot be loaded; `geometry` is then empty with zero metrics.
bool BuildGlyph(GlyphSource* source, std::uint32_t code, GlyphGeometry* geometry);

}  // namespace platform
