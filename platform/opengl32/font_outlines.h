// opengl32 (WGL): display lists of glyph outlines and bitmaps from the font selected into a
// device context.
#pragma once

#include "../types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _POINTFLOAT {
  float x;
  float y;
} POINTFLOAT, *PPOINTFLOAT, *LPPOINTFLOAT;

// A glyph's metrics in em units (the em height is 1.0): its black box (the smallest
// rectangle around the glyph), the box's upper-left corner relative to the glyph origin,
// and the advance to the next glyph's origin.
typedef struct _GLYPHMETRICSFLOAT {
  float gmfBlackBoxX;
  float gmfBlackBoxY;
  POINTFLOAT gmfptGlyphOrigin;
  float gmfCellIncX;
  float gmfCellIncY;
} GLYPHMETRICSFLOAT, *PGLYPHMETRICSFLOAT, *LPGLYPHMETRICSFLOAT;

#define WGL_FONT_LINES 0
#define WGL_FONT_POLYGONS 1

// Builds one display list per character code first .. first + count - 1 into lists
// list_base .. list_base + count - 1, on the current rendering context, from the font
// selected into `dc`. Codes below 256 are Windows-1252 bytes, higher codes Unicode; a code
// the font lacks gets the font's missing-glyph shape.
//
// Each list draws its glyph in em units on the z = 0 plane, front faces towards +z, and
// ends with glTranslatef(gmfCellIncX, gmfCellIncY, 0). WGL_FONT_POLYGONS fills the glyph
// (non-zero winding, or even-odd where the font says so) with triangles; an `extrusion`
// above 0 makes it a solid reaching back to z = -extrusion, with back and side faces and
// normals. WGL_FONT_LINES draws each contour as a closed line (and, extruded, the back
// contour and the edges joining them).
//
// `deviation` is the largest distance, in em units, between a curve and the chords that
// replace it; 0 asks for the finest subdivision, one font design unit (1/2048 em for most
// TrueType fonts), which is also the limit for any smaller deviation. A curve is never cut
// into more than 64 chords.
//
// The font's escapement (tenths of a degree) turns the advance, its orientation turns the
// glyphs. Underline and strike-out are not part of glyph outlines and draw nothing.
//
// `metrics`, when not null, receives `count` records. Fails (FALSE) with no list touched
// on a dead `dc`, no current context, an unknown format, a negative or non-finite
// deviation or extrusion, list_base 0 or a list range that wraps; fails with every list
// left empty and the metrics zeroed when no face can be found or loaded.
BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD list_base, float deviation,
                         float extrusion, int format, GLYPHMETRICSFLOAT* metrics);

// Builds one display list per character code first .. first + count - 1 into lists
// list_base .. list_base + count - 1, on the current rendering context, from the font
// selected into `dc` (codes below 256 Windows-1252 bytes, higher ones Unicode): each draws
// its glyph, rendered one bit a pixel at the font's pixel size, with glBitmap at the current
// raster position (the glyph's origin on the baseline) and moves that position by the
// glyph's advance. Fails (FALSE) with no list touched on a dead `dc`, no current context, a
// list base of 0 or a range past the last code or list; FALSE with empty lists when the
// font's face cannot be had.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD list_base);

#ifdef __cplusplus
}  // extern "C"
#endif
