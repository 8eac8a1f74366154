// wglUseFontBitmapsA: glyphs rendered one bit a pixel by FreeType at the logical font's
// pixel size, compiled into display lists of glBitmap calls.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <GL/gl.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi32/code_page.h"
#include "platform/gdi32/dc_object.h"
#include "platform/gdi32/font_face.h"
#include "platform/gdi32/font_object.h"
#include "platform/opengl32.h"

namespace {

// A logical font's height 0 asks for the default size: a cell of 16 pixels, the height of
// Windows' default font at 96 dpi.
constexpr int kDefaultCellPixels = 16;

// Sizes `face` as Windows sizes a logical font: a negative height is the em height in pixels,
// a positive one the cell height (ascender to descender). A width asks for that average
// character width, and a slanted or emboldened choice is made here, as for outlines.
bool SizeFace(FT_Face face, const LOGFONTA& font, const platform::FontFaceChoice& choice) {
  const double cell = double(face->ascender) - face->descender;
  const int height = font.lfHeight == 0 ? kDefaultCellPixels : font.lfHeight;
  const double em = height < 0 ? -double(height) : (cell > 0 ? height * face->units_per_EM / cell : height);
  const FT_UInt pixels = static_cast<FT_UInt>(std::max(1.0, std::round(em)));
  if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) return false;
  double x_scale = 1.0;
  if (font.lfWidth != 0) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->xAvgCharWidth > 0)
      x_scale = std::abs(double(font.lfWidth)) / (os2->xAvgCharWidth * double(pixels) / face->units_per_EM);
  }
  FT_Matrix m;
  m.xx = static_cast<FT_Fixed>(x_scale * 0x10000);
  m.xy = static_cast<FT_Fixed>((choice.oblique ? platform::kObliqueShear : 0.0) * 0x10000);
  m.yx = 0;
  m.yy = 0x10000;
  FT_Set_Transform(face, &m, nullptr);
  return true;
}

// One glyph as its display list: glBitmap of its one-bit image (rows from the bottom, as
// glBitmap reads them) with the glyph origin at the current raster position, moving it by
// the advance. A glyph that cannot be had only moves it by nothing.
void CompileGlyph(FT_Face face, std::uint32_t code, bool embolden, GLuint list, std::vector<GLubyte>& bits) {
  GLsizei width = 0, height = 0;
  GLfloat xorig = 0, yorig = 0, xmove = 0;
  const std::uint32_t unicode = code < 256 ? platform::Cp1252ToUnicode(static_cast<unsigned char>(code)) : code;
  bits.clear();
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, unicode), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0) {
    FT_GlyphSlot g = face->glyph;
    if (embolden && g->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&g->outline, face->size->metrics.x_ppem * 64 / 24);
    xmove = static_cast<GLfloat>(std::lround(g->advance.x / 64.0));
    if (FT_Render_Glyph(g, FT_RENDER_MODE_MONO) == 0 && g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      const FT_Bitmap& bm = g->bitmap;
      width = static_cast<GLsizei>(bm.width);
      height = static_cast<GLsizei>(bm.rows);
      const std::size_t stride = (bm.width + 7) / 8;
      bits.resize(stride * bm.rows);
      for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* from = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        std::copy(from, from + stride, bits.begin() + static_cast<std::ptrdiff_t>((bm.rows - 1 - row) * stride));
      }
      xorig = static_cast<GLfloat>(-g->bitmap_left);
      yorig = static_cast<GLfloat>(static_cast<int>(bm.rows) - g->bitmap_top);
    }
  }
  glNewList(list, GL_COMPILE);
  glBitmap(width, height, xorig, yorig, xmove, 0.0f, bits.empty() ? nullptr : bits.data());
  glEndList();
}

}  // namespace

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD list_base) {
  if (!platform::FindDC(dc) || wglGetCurrentContext() == 0) return FALSE;
  if (list_base == 0) return FALSE;
  const std::uint64_t limit = std::uint64_t{std::numeric_limits<DWORD>::max()} + 1;
  if (list_base + std::uint64_t{count} > limit || first + std::uint64_t{count} > limit) return FALSE;
  if (count == 0) return TRUE;

  const platform::Font* font = platform::Find<platform::Font>(platform::CurrentFont(dc));
  platform::FontFaceChoice choice;
  FT_Face face = nullptr;
  if (font && platform::ChooseFontFace(font->logfont, &choice)) face = platform::OpenFontFace(choice);
  if (face && !SizeFace(face, font->logfont, choice)) {
    FT_Done_Face(face);
    face = nullptr;
  }
  // The lists are compiled from rows one byte aligned, whatever the program's unpack state.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  std::vector<GLubyte> bits;
  for (DWORD i = 0; i < count; ++i) {
    if (face) {
      CompileGlyph(face, first + i, choice.embolden, list_base + i, bits);
    } else {
      // No face: the lists draw nothing and do not move.
      glNewList(list_base + i, GL_COMPILE);
      glEndList();
    }
  }
  glPopClientAttrib();
  if (face) FT_Done_Face(face);
  return face ? TRUE : FALSE;
}
