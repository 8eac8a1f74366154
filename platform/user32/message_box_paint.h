// Internal: a message box's picture: its text, icon and buttons, drawn into a canvas of its
// client area.
#pragma once

#include <string_view>

#include "platform/gdi32/canvas.h"
#include "platform/user32/message_box_layout.h"

namespace platform::msgbox {

// Colours (0xRRGGBB).
inline constexpr std::uint32_t kBackground = 0xFFFFFF;
inline constexpr std::uint32_t kStrip = 0xF0F0F0;
inline constexpr std::uint32_t kText = 0x000000;
inline constexpr std::uint32_t kButtonFace = 0xE1E1E1;
inline constexpr std::uint32_t kButtonBorder = 0xADADAD;
inline constexpr std::uint32_t kFocusBorder = 0x0078D7;
inline constexpr std::uint32_t kHoverFace = 0xE5F1FB;
inline constexpr std::uint32_t kPushedFace = 0xCCE4F7;
inline constexpr std::uint32_t kPushedBorder = 0x005499;

void PaintBox(Canvas& canvas, const BoxKind& kind, const BoxState& state, const Layout& layout,
              std::string_view text, PixelFont& font, PixelFont& iconFont, const Metrics& m);

// One of the four icons, filling `r` (a square).
void PaintIcon(Canvas& canvas, Icon icon, const RECT& r, PixelFont& glyphFont);

}  // namespace platform::msgbox
