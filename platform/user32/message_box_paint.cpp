// A message box's picture, drawn in software: white behind the text and icon, a grey strip
// with the buttons along the bottom, the focused button with a blue border and a dotted
// focus rectangle, mnemonic letters underlined.
#include "platform/user32/message_box_paint.h"

#include <algorithm>
#include <cmath>

namespace platform::msgbox {
namespace {

// Fills with `rgb` whatever of `r` lies inside a shape, edges anti-aliased from 4 x 4
// samples a pixel.
template <class Inside>
void FillShape(Canvas& c, const RECT& r, std::uint32_t rgb, Inside inside) {
  // 16 samples a pixel: 8 inside gives a coverage of 127 out of 255, which is passed to Blend.
  constexpr int n = 4;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) hits += inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n) ? 1 : 0;
      c.Blend(x, y, rgb, static_cast<unsigned>(hits * 255 / (n * n)));
    }
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // Projects p onto ab and clamps t to [0, 1], so the stroke ends in round caps. a and b must
  // differ, or this divides by zero.
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void Frame(Canvas& c, const RECT& r, int width, std::uint32_t rgb) {
  // The four bands lie inside r and overlap at the corners.
  c.Fill(r.left, r.top, r.right, r.top + width, rgb);
  c.Fill(r.left, r.bottom - width, r.right, r.bottom, rgb);
  c.Fill(r.left, r.top, r.left + width, r.bottom, rgb);
  c.Fill(r.right - width, r.top, r.right, r.bottom, rgb);
}

// Every other pixel of a rectangle's edge, as Win32 draws the keyboard focus.
void DottedFrame(Canvas& c, const RECT& r, std::uint32_t rgb) {
  for (int x = r.left; x < r.right; ++x) {
    // The dot is chosen by the parity of x + y, so all four edges follow one checkerboard and line
    // up at the corners.
    if ((x + r.top) % 2 == 0) c.Put(x, r.top, rgb);
    if ((x + r.bottom - 1) % 2 == 0) c.Put(x, r.bottom - 1, rgb);
  }
  for (int y = r.top; y < r.bottom; ++y) {
    if ((r.left + y) % 2 == 0) c.Put(r.left, y, rgb);
    if ((r.right - 1 + y) % 2 == 0) c.Put(r.right - 1, y, rgb);
  }
}

void PaintButton(Canvas& c, const RECT& r, const char* label, bool focused, bool hover, bool pushed, PixelFont& font,
                 const Metrics& m) {
  // Lines are at least 1 pixel at any scale.
  const int line = std::max(1, m.Px(1));
  // For the face, pushed wins over hover. For the border, pushed wins over focus and hover, which
  // share a colour.
  const std::uint32_t face = pushed ? kPushedFace : hover ? kHoverFace : kButtonFace;
  const std::uint32_t border = pushed ? kPushedBorder : (focused || hover) ? kFocusBorder : kButtonBorder;
  c.Fill(r.left, r.top, r.right, r.bottom, face);
  Frame(c, r, focused ? 2 * line : line, border);

  char buffer[32];
  const std::string_view text = LabelText(label, buffer, sizeof buffer);
  const int width = font.Width(text);
  // A label wider than the button starts left of r.left.
  const int left = r.left + (r.right - r.left - width) / 2;
  // Centres the font's ascent-plus-descent box vertically, then steps down to the baseline.
  const int baseline = r.top + (r.bottom - r.top - font.Ascent() - font.Descent()) / 2 + font.Ascent();
  font.Draw(c, text, left, baseline, kText);
  if (const int at = MnemonicIndex(label); at >= 0) {
    // MnemonicIndex counts in the raw label, which equals the letter's offset in the stripped
    // text, so the underline spans exactly that letter's advance.
    const int x0 = left + font.Width(text.substr(0, static_cast<std::size_t>(at)));
    const int x1 = x0 + font.Advance(static_cast<unsigned char>(text[static_cast<std::size_t>(at)]));
    // The underline sits half the descent below the baseline, and at least 1 pixel below it.
    const int y = baseline + std::max(1, font.Descent() / 2);
    c.Fill(x0, y, x1, y + line, kText);
  }
  if (focused) {
    const int in = m.Px(3);
    DottedFrame(c, {r.left + in, r.top + in, r.right - in, r.bottom - in}, kText);
  }
}

}  // namespace

void PaintIcon(Canvas& c, Icon icon, const RECT& r, PixelFont& glyphFont) {
  // The size comes from the width alone, so r is treated as a square.
  const double size = r.right - r.left;
  const double cx = r.left + size / 2, cy = r.top + size / 2;
  const auto disc = [&](double x, double y) {
    // In a 32-pixel square the radius is 15.04.
    const double radius = size * 0.47;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
  const int icx = static_cast<int>(std::lround(cx)), icy = static_cast<int>(std::lround(cy));
  switch (icon) {
    case Icon::None:
      return;
    case Icon::Question:
    case Icon::Information:
      FillShape(c, r, 0x1F6FD0, disc);
      glyphFont.DrawCentred(c, icon == Icon::Question ? '?' : 'i', icx, icy, 0xFFFFFF);
      return;
    case Icon::Error: {
      FillShape(c, r, 0xE81123, disc);
      // In a 32-pixel icon the cross's arms reach about 6 pixels from the centre, with strokes
      // about 3.5 pixels thick.
      const double d = size * 0.19, half = size * 0.055;
      FillShape(c, r, 0xFFFFFF, [&](double x, double y) {
        return SegmentDistance(x, y, cx - d, cy - d, cx + d, cy + d) <= half ||
               SegmentDistance(x, y, cx - d, cy + d, cx + d, cy - d) <= half;
      });
      return;
    }
    case Icon::Warning: {
      // A triangle standing on its base, corners slightly inside the square.
      const double ax = cx, ay = r.top + size * 0.05;
      const double bx = r.left + size * 0.02, by = r.bottom - size * 0.08;
      const double qx = r.right - size * 0.02, qy = by;
      // This is the sign of a cross product. A point is inside when all three signs agree, which
      // works whichever way the corners wind.
      const auto side = [](double px, double py, double x0, double y0, double x1, double y1) {
        return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
      };
      FillShape(c, r, 0xFFC83D, [&](double x, double y) {
        const double s0 = side(x, y, ax, ay, qx, qy), s1 = side(x, y, qx, qy, bx, by), s2 = side(x, y, bx, by, ax, ay);
        return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
      });
      // The mark sits at 60% down, below the centre, where the triangle is wider.
      glyphFont.DrawCentred(c, '!', icx, static_cast<int>(std::lround(r.top + size * 0.6)), 0x000000);
      return;
    }
  }
}

void PaintBox(Canvas& c, const BoxKind& kind, const BoxState& state, const Layout& l, std::string_view text,
              PixelFont& font, PixelFont& iconFont, const Metrics& m) {
  // The fills use the canvas's own size, not the layout's.
  c.Fill(0, 0, c.width, l.stripTop, kBackground);
  c.Fill(0, l.stripTop, c.width, c.height, kStrip);
  PaintIcon(c, kind.icon, l.icon, iconFont);

  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    const Line& line = l.lines[i];
    const int baseline = l.textTop + static_cast<int>(i) * font.LineHeight() + font.Ascent();
    int pen = l.textLeft;
    std::size_t run = line.start;
    const std::size_t end = line.start + line.length;
    // The loop runs to end inclusive so the last run is drawn. Each tab draws the run before it,
    // then moves the pen to the next stop from textLeft, as Step measures.
    for (std::size_t at = line.start; at <= end; ++at) {
      if (at < end && text[at] != '\t') continue;
      pen = font.Draw(c, text.substr(run, at - run), pen, baseline, kText);
      // With tabStop 64, textLeft 84 and pen 100, the pen moves to 84 + 64 = 148.
      if (at < end && l.tabStop > 0) pen = l.textLeft + ((pen - l.textLeft) / l.tabStop + 1) * l.tabStop;
      run = at + 1;
    }
  }

  // Each state is compared with the index; -1 matches no button.
  for (int i = 0; i < kind.count; ++i)
    PaintButton(c, l.buttons[i], kind.buttons[i].label, state.focus() == i, state.hover() == i,
                state.pushed() == i, font, m);
}

}  // namespace platform::msgbox
