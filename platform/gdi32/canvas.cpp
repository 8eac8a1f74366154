// Software drawing for the layer's own controls.
#include "platform/gdi32/canvas.h"

#include <algorithm>

#include "platform/gdi32/code_page.h"
#include "platform/gdi32/font.h"
#include "platform/gdi32/font_face.h"

namespace platform {

// Points off the canvas are ignored, so Fill and the glyph drawers may pass any coordinates.
void Canvas::Put(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
  // The high byte is left as it was; only the colour changes.
  p = (p & 0xFF000000u) | (rgb & 0xFFFFFFu);
}

void Canvas::Fill(int l, int t, int r, int b, std::uint32_t rgb) {
  // The ranges are clamped to the canvas, and an empty or inverted rectangle draws nothing.
  for (int y = std::max(t, 0); y < std::min(b, height); ++y)
    for (int x = std::max(l, 0); x < std::min(r, width); ++x) Put(x, y, rgb);
}

void Canvas::Blend(int x, int y, std::uint32_t rgb, unsigned a) {
  if (x < 0 || y < 0 || x >= width || y >= height || a == 0) return;
  a = std::min(a, 255u);
  std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
  std::uint32_t out = p & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned d = (p >> shift) & 0xFF, s = (rgb >> shift) & 0xFF;
    // Each channel is mixed with rounding: destination 0, source 255 and a 128 give (32640 + 127)
    // / 255 = 128. The high byte is carried over unchanged.
    out |= ((d * (255 - a) + s * a + 127) / 255) << shift;
  }
  p = out;
}

// Sizes below 1 become 1.
PixelFont::PixelFont(int pixels, bool bold) : pixels_(std::max(pixels, 1)) {
  advance_.fill(-1);
  LOGFONTA lf{};
  // A negative height asks for a character height of `pixels_`, following the LOGFONT convention.
  lf.lfHeight = -pixels_;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfPitchAndFamily = static_cast<BYTE>(DEFAULT_PITCH | FF_SWISS);
  FontFaceChoice choice;
  // On any failure face_ stays null, so Ok() is false and every metric stays 0.
  if (!ChooseFontFace(lf, &choice)) return;
  face_ = OpenFontFace(choice);
  if (!face_) return;
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels_)) != 0) {
    FT_Done_Face(face_);
    // Clearing face_ keeps the destructor from releasing the face a second time.
    face_ = nullptr;
    return;
  }
  // Size metrics of a scaled face are whole pixels already.
  ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
  // FreeType gives a negative descender; negating it yields the depth below the baseline.
  descent_ = static_cast<int>(-face_->size->metrics.descender >> 6);
  // The line height is never less than ascent plus descent.
  line_ = std::max(static_cast<int>(face_->size->metrics.height >> 6), ascent_ + descent_);
}

PixelFont::~PixelFont() {
  if (face_) FT_Done_Face(face_);
}

int PixelFont::Advance(unsigned char c) {
  if (!face_) return 0;
  // Each character is loaded only once. One that fails to load is cached as 0 and never retried.
  if (advance_[c] < 0)
    advance_[c] = FT_Load_Char(face_, Cp1252ToUnicode(c), FT_LOAD_DEFAULT) == 0
                      ? static_cast<int>(face_->glyph->advance.x >> 6)
                      : 0;
  return advance_[c];
}

int PixelFont::Width(std::string_view text) {
  int w = 0;
  for (unsigned char c : text) w += Advance(c);
  return w;
}

int PixelFont::Draw(Canvas& canvas, std::string_view text, int left, int baseline, std::uint32_t rgb, int right) {
  int pen = left;
  if (!face_) return pen;
  for (unsigned char c : text) {
    // Text stops once the pen reaches `right`; a glyph that straddles it is cut column by column
    // below.
    if (pen >= right) break;
    // A character that fails to render is skipped without moving the pen.
    if (FT_Load_Char(face_, Cp1252ToUnicode(c), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bm = g->bitmap;
    // Only greyscale glyph bitmaps are drawn; other pixel modes still advance the pen but leave no
    // ink.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
          const int x = pen + g->bitmap_left + static_cast<int>(col);
          if (x >= right) continue;
          // bitmap_top is the distance from the baseline up to the glyph's top row, so row 0 lands
          // at baseline − bitmap_top.
          canvas.Blend(x, baseline - g->bitmap_top + static_cast<int>(row), rgb,
                       bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col]);
        }
    }
    // The advance comes from the same cache as Width, so drawn and measured text agree.
    pen += Advance(c);
  }
  return pen;
}

void PixelFont::DrawCentred(Canvas& canvas, unsigned char c, int cx, int cy, std::uint32_t rgb) {
  if (!face_ || FT_Load_Char(face_, Cp1252ToUnicode(c), FT_LOAD_RENDER) != 0) return;
  const FT_GlyphSlot g = face_->glyph;
  const FT_Bitmap& bm = g->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  // Centres the glyph's bitmap box rather than its advance: a bitmap 7 pixels wide starts at cx −
  // 3.
  const int left = cx - static_cast<int>(bm.width) / 2, top = cy - static_cast<int>(bm.rows) / 2;
  for (unsigned row = 0; row < bm.rows; ++row)
    for (unsigned col = 0; col < bm.width; ++col)
      canvas.Blend(left + static_cast<int>(col), top + static_cast<int>(row), rgb,
                   bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col]);
}

}  // namespace platform
