// Internal: software drawing for the layer's own controls (the status bar, message boxes):
// a 32-bit pixel buffer and Windows-1252 text drawn with a FreeType face of the system's
// sans-serif family.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

// Pixels 0x00RRGGBB in the low 24 bits, rows top first; drawing keeps each pixel's high byte.
struct Canvas {
  std::uint32_t* pixels;
  int width, height;

  void Put(int x, int y, std::uint32_t rgb);
  // The rectangle [l, r) x [t, b), clipped to the canvas.
  void Fill(int l, int t, int r, int b, std::uint32_t rgb);
  // Blends `rgb` over pixel (x, y) with coverage a (0..255).
  void Blend(int x, int y, std::uint32_t rgb, unsigned a);
};

// A face of the system's sans-serif family at a pixel size. Ok() is false when no outline
// font can be found; every call then measures and draws nothing.
class PixelFont {
 public:
  explicit PixelFont(int pixels, bool bold = false);
  ~PixelFont();
  PixelFont(const PixelFont&) = delete;
  PixelFont& operator=(const PixelFont&) = delete;

  bool Ok() const { return face_ != nullptr; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int LineHeight() const { return line_; }
  int Pixels() const { return pixels_; }

  // Pen advance of one Windows-1252 character, in pixels.
  int Advance(unsigned char c);
  int Width(std::string_view text);
  // Draws `text` from x = left with its baseline at `baseline`; glyphs are cut at x = right.
  // Returns the pen position after the text.
  int Draw(Canvas& canvas, std::string_view text, int left, int baseline, std::uint32_t rgb, int right = INT_MAX);
  // Draws one character with the middle of its ink at (cx, cy).
  void DrawCentred(Canvas& canvas, unsigned char c, int cx, int cy, std::uint32_t rgb);

 private:
  FT_Face face_ = nullptr;
  int pixels_ = 0, ascent_ = 0, descent_ = 0, line_ = 0;
  std::array<int, 256> advance_{};  // -1 until measured
};

}  // namespace platform
