// Message boxes apart from any window: button sets, keyboard and pointer rules, layout.
#include "platform/user32/message_box_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace platform::msgbox {

namespace {

// Win32's button sets, indexed by MB_OK .. MB_CANCELTRYCONTINUE: buttons in order, their
// count, and what Escape gives.
struct ButtonSet {
  // Buttons are stored left to right.
  ButtonSpec buttons[3];
  int count;
  // 0 means Escape and Close leave the box open.
  int escapeId;
};
// Indexed by the MB_TYPEMASK value, MB_OK (0) through MB_CANCELTRYCONTINUE (6), so the rows must
// stay in that order.
constexpr ButtonSet kSets[] = {
    {{{IDOK, "OK"}}, 1, IDOK},
    {{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, 2, IDCANCEL},
    {{{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, 3, 0},
    {{{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, 3, IDCANCEL},
    {{{IDYES, "&Yes"}, {IDNO, "&No"}}, 2, 0},
    {{{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, 2, IDCANCEL},
    {{{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}}, 3, IDCANCEL},
};

}  // namespace

bool KindFromType(UINT type, BoxKind* kind) {
  const UINT set = type & MB_TYPEMASK;
  // Values 7 and up within the mask are rejected, and *kind is left untouched.
  if (set >= std::size(kSets)) return false;
  BoxKind k;
  std::copy(std::begin(kSets[set].buttons), std::end(kSets[set].buttons), k.buttons);
  k.count = kSets[set].count;
  k.escapeId = kSets[set].escapeId;
  // A default button the box does not have falls back on the first.
  const int wanted = static_cast<int>((type & MB_DEFMASK) >> 8);
  k.defaultIndex = wanted < k.count ? wanted : 0;
  // Any other icon value, or none, draws no icon.
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: k.icon = Icon::Error; break;
    case MB_ICONQUESTION: k.icon = Icon::Question; break;
    case MB_ICONWARNING: k.icon = Icon::Warning; break;
    case MB_ICONINFORMATION: k.icon = Icon::Information; break;
    default: k.icon = Icon::None; break;
  }
  *kind = k;
  return true;
}

// Every '&' is dropped, and copying stops one byte short of size so the terminator always fits;
// size must be at least 1. For example, "&Try Again" gives "Try Again", length 9.
std::string_view LabelText(const char* label, char* buffer, std::size_t size) {
  std::size_t n = 0;
  for (const char* p = label; *p && n + 1 < size; ++p)
    if (*p != '&') buffer[n++] = *p;
  buffer[n] = '\0';
  return {buffer, n};
}

int MnemonicIndex(const char* label) {
  const char* amp = std::strchr(label, '&');
  // Because the '&' stands just before its letter and is removed from the text, its offset in the
  // raw label is the letter's offset in LabelText: "&Yes" gives 0. A trailing '&' gives -1.
  return amp && amp[1] ? static_cast<int>(amp - label) : -1;
}

char Mnemonic(const char* label) {
  const int i = MnemonicIndex(label);
  if (i < 0) return 0;
  const char c = label[i + 1];
  // Only ASCII capitals are lowered.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ---- keyboard and pointer ----

void BoxState::Answer(int index) {
  // The first answer sticks; an index outside the buttons is ignored.
  if (result_ == 0 && index >= 0 && index < kind_.count) result_ = kind_.buttons[index].id;
}

void BoxState::KeyDown(Key key, bool shift, char ch) {
  // Once answered, the box ignores every key.
  if (result_) return;
  const int n = kind_.count;
  switch (key) {
    case Key::Tab:
      // Moving the focus cancels a Space press that is still held.
      space_ = -1;
      // Adding n - 1 steps back without going negative: with 3 buttons, Shift+Tab from 0 gives 2.
      focus_ = (focus_ + (shift ? n - 1 : 1)) % n;
      return;
    case Key::Left:
    case Key::Up:
      space_ = -1;
      focus_ = (focus_ + n - 1) % n;
      return;
    case Key::Right:
    case Key::Down:
      space_ = -1;
      focus_ = (focus_ + 1) % n;
      return;
    case Key::Space:
      // Pushed in while held; pressed when released.
      space_ = focus_;
      return;
    case Key::Enter:
      Answer(focus_);
      return;
    case Key::Escape:
      // This sets the result directly; a box whose escapeId is 0 ignores Escape.
      if (kind_.escapeId) result_ = kind_.escapeId;
      return;
    case Key::Other:
      break;
  }
  // Lowered so it compares equal with Mnemonic's output.
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (!ch) return;
  for (int i = 0; i < n; ++i)
    if (Mnemonic(kind_.buttons[i].label) == ch) {
      focus_ = i;
      Answer(i);
      return;
    }
}

void BoxState::KeyUp(Key key) {
  // Only the release of a Space press that is still pending does anything.
  if (key != Key::Space || space_ < 0) return;
  const int held = space_;
  space_ = -1;
  // Tab and the arrows reset space_, so held normally equals focus_.
  if (held == focus_) Answer(held);
}

// Only hover changes here; it feeds pushed() and the painting.
void BoxState::PointerMove(int index) { hover_ = index; }

void BoxState::PointerDown(int index) {
  hover_ = index;
  // Hover still follows the pointer, but a press after the answer or off the buttons starts
  // nothing.
  if (result_ || index < 0) return;
  mouse_ = index;
  focus_ = index;
}

void BoxState::PointerUp(int index) {
  hover_ = index;
  const int held = mouse_;
  mouse_ = -1;
  // A click counts only when it is released over the button it went down on; mouse_ is cleared
  // either way.
  if (held >= 0 && held == index) Answer(held);
}

void BoxState::Close() {
  // For Yes/No and Abort/Retry/Ignore, closing gives no result and the box stays.
  if (!result_ && kind_.escapeId) result_ = kind_.escapeId;
}

// ---- layout ----

int Metrics::Px(double at96) const { return static_cast<int>(std::lround(at96 * scale)); }

namespace {

// Sizes at 96 dpi.
constexpr double kPad = 20;           // around the text and icon
constexpr double kIcon = 32;
constexpr double kIconGap = 12;       // between icon and text
constexpr double kButtonWidth = 75;   // at least
constexpr double kButtonHeight = 23;
constexpr double kLabelPad = 10;      // either side of a label
constexpr double kButtonGap = 10;
constexpr double kStripPad = 12;      // around the buttons in their strip
// The floor keeps a narrow screen from wrapping the text to almost nothing.
constexpr double kMinWrap = 120;

int Step(int x, unsigned char c, const TextMeasure& m, int tabStop) {
  // A tab always moves forward to the next multiple: with tabStop 64, x = 70 or x = 64 both give
  // 128. With tabStop 0 a tab has no width.
  if (c == '\t') return tabStop > 0 ? (x / tabStop + 1) * tabStop : x;
  return x + m.advance(c);
}

}  // namespace

// Tabs are measured from the start of the run, not from the line.
int RunWidth(std::string_view run, const TextMeasure& measure, int tabStop) {
  int x = 0;
  for (unsigned char c : run) x = Step(x, c, measure, tabStop);
  return x;
}

// Returns byte ranges into text. Each paragraph yields at least one line, so empty text gives one
// empty line, and a trailing '\n' adds an empty last line.
std::vector<Line> WrapText(std::string_view text, const TextMeasure& measure, int wrapWidth, int tabStop) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  const std::size_t size = text.size();
  while (true) {
    // One paragraph: up to '\n', '\r' or "\r\n".
    std::size_t end = pos;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    std::size_t at = pos;
    do {
      const std::size_t start = at;
      int x = 0;
      std::size_t breakAt = std::string_view::npos;  // the last space that may end this line
      std::size_t i = start;
      for (; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int next = Step(x, c, measure, tabStop);
        // Requiring i > start keeps at least one byte on each line, so the loop always advances.
        // Spaces never cause a break; they may hang past wrapWidth.
        if (next > wrapWidth && i > start && c != ' ') {
          // With an advance of 10 and wrapWidth 50, "aaa bbb" overflows at byte 5, goes back to
          // the space at 3, and gives the lines "aaa" (width 30) and "bbb".
          if (breakAt != std::string_view::npos && breakAt > start) i = breakAt;  // between words
          break;                                                // else inside the word
        }
        if (c == ' ') breakAt = i;
        x = next;
      }
      std::size_t stop = i;
      // The spaces where the line breaks belong to neither line.
      std::size_t trimmed = stop;
      // Only a wrapped line loses its trailing spaces; spaces before the paragraph's end are kept.
      if (stop < end)
        while (trimmed > start && text[trimmed - 1] == ' ') --trimmed;
      // The width is measured again over the trimmed run.
      lines.push_back({start, trimmed - start, RunWidth(text.substr(start, trimmed - start), measure, tabStop)});
      at = stop;
      while (at < end && text[at] == ' ') ++at;
    } while (at < end);
    if (end >= size) break;
    // "\r\n" counts as one break, while a lone '\r' or '\n' is one each, so "\n\r" makes two.
    pos = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

Layout LayOut(const BoxKind& kind, std::string_view text, const TextMeasure& measure,
              const std::function<int(std::string_view)>& labelWidth, const Metrics& m, int screenWidth) {
  Layout l;
  const int pad = m.Px(kPad);
  const bool icon = kind.icon != Icon::None;
  const int iconColumn = icon ? m.Px(kIcon) + m.Px(kIconGap) : 0;
  // A tab stop is eight widths of 'x', and at least 8 pixels.
  l.tabStop = 8 * std::max(1, measure.advance('x'));

  // Buttons: their widths and the strip they need.
  int buttonW[3] = {};
  // Padding sits on both ends of the strip, with gaps only between buttons.
  int buttonsWidth = 2 * m.Px(kStripPad);
  for (int i = 0; i < kind.count; ++i) {
    char buffer[32];
    const int labelW = labelWidth(LabelText(kind.buttons[i].label, buffer, sizeof buffer));
    // At scale 1, a 40-pixel label still gets 75, and a 70-pixel label gets 90.
    buttonW[i] = std::max(m.Px(kButtonWidth), labelW + 2 * m.Px(kLabelPad));
    buttonsWidth += buttonW[i] + (i ? m.Px(kButtonGap) : 0);
  }

  // Text: wrapped to keep the box within five eighths of the screen.
  const int widest = screenWidth * 5 / 8;
  // On a 1920-pixel screen at scale 1 with an icon, the text wraps at 1200 - 40 - 44 = 1116. On a
  // 200-pixel screen, 125 - 84 is below 120, so 120 is used.
  const int wrap = std::max(m.Px(kMinWrap), widest - 2 * pad - iconColumn);
  l.lines = WrapText(text, measure, wrap, l.tabStop);
  int textW = 0;
  for (const Line& line : l.lines) textW = std::max(textW, line.width);
  const int textH = static_cast<int>(l.lines.size()) * measure.lineHeight;

  // The box is as wide as the wider of its content and its button strip.
  l.width = std::max(2 * pad + iconColumn + textW, buttonsWidth);
  const int iconH = icon ? m.Px(kIcon) : 0;
  const int contentH = std::max(iconH, textH);
  l.stripTop = 2 * pad + contentH;
  // At scale 1, with an icon and one 16-pixel line: stripTop is 40 + 32 = 72, and the height is 72
  // + 23 + 24 = 119.
  l.height = l.stripTop + m.Px(kButtonHeight) + 2 * m.Px(kStripPad);

  if (icon) l.icon = {pad, pad, pad + m.Px(kIcon), pad + m.Px(kIcon)};
  l.textLeft = pad + iconColumn;
  // A text lower than the icon sits level with its middle.
  l.textTop = pad + (textH < iconH ? (iconH - textH) / 2 : 0);

  // Buttons right-aligned, in Win32's order from left to right.
  int right = l.width - m.Px(kStripPad);
  const int top = l.stripTop + m.Px(kStripPad);
  // Buttons are placed from the right edge leftwards. With width 300 and two 75-pixel buttons, the
  // last spans 213 to 288 and the first spans 128 to 203.
  for (int i = kind.count - 1; i >= 0; --i) {
    l.buttons[i] = {right - buttonW[i], top, right, top + m.Px(kButtonHeight)};
    right -= buttonW[i] + m.Px(kButtonGap);
  }
  return l;
}

int ButtonAt(const Layout& layout, int count, int x, int y) {
  for (int i = 0; i < count; ++i) {
    const RECT& r = layout.buttons[i];
    // Rectangles are half-open, and only the first count buttons are tested.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

}  // namespace platform::msgbox
