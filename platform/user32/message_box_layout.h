// Internal: what a message box holds and how it answers, apart from any window: its
// buttons (Win32's sets, order, labels and mnemonics), its icon, the keyboard and mouse
// rules, and its layout for a given font and screen.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::msgbox {

enum class Icon { None, Error, Question, Warning, Information };

struct ButtonSpec {
  int id;             // IDOK, IDYES, ...
  const char* label;  // as Win32 writes it: '&' marks the mnemonic letter
};

struct BoxKind {
  ButtonSpec buttons[3];
  int count = 0;
  int defaultIndex = 0;
  // What Escape and the window's close command give: IDCANCEL with a Cancel button, IDOK for a
  // lone OK; 0 where the box has neither (Yes/No, Abort/Retry/Ignore): they do nothing there.
  int escapeId = 0;
  Icon icon = Icon::None;
};

// The box a MessageBox style asks for; false for a button set Win32 does not have.
bool KindFromType(UINT type, BoxKind* kind);

// The label without its '&' marker, and the mnemonic letter in lower case (0: none).
std::string_view LabelText(const char* label, char* buffer, std::size_t size);
char Mnemonic(const char* label);
// Byte index of the mnemonic letter within LabelText (-1: none).
int MnemonicIndex(const char* label);

// A key as the box sees it.
enum class Key { Tab, Left, Right, Up, Down, Space, Enter, Escape, Other };

// Focus, the button held down by the pointer or Space, and the answer once given.
class BoxState {
 public:
  explicit BoxState(const BoxKind& kind) : kind_(kind), focus_(kind.defaultIndex) {}

  int focus() const { return focus_; }
  // The button drawn pushed in: held by Space, or by the pointer while it is over it.
  int pushed() const { return space_ >= 0 ? space_ : (mouse_ >= 0 && hover_ == mouse_ ? mouse_ : -1); }
  int hover() const { return hover_; }
  int result() const { return result_; }

  // `ch` is the character the key types in the layout in force (0 for none): a button's
  // mnemonic letter presses it, with or without Alt.
  void KeyDown(Key key, bool shift, char ch);
  void KeyUp(Key key);
  // Pointer events; `index` is the button under the pointer (-1: none).
  void PointerMove(int index);
  void PointerDown(int index);
  void PointerUp(int index);
  // The window manager's close command (close button, Alt+F4).
  void Close();

 private:
  void Answer(int index);

  const BoxKind& kind_;
  int focus_;
  int space_ = -1;  // button held by Space
  int mouse_ = -1;  // button the left button went down on
  int hover_ = -1;
  int result_ = 0;
};

// Sizes at 96 dots per inch, scaled with the screen's.
struct Metrics {
  double scale = 1;
  int Px(double at96) const;
};

// Measures text in the box's font.
struct TextMeasure {
  std::function<int(unsigned char)> advance;
  int lineHeight = 0;
};

struct Line {
  std::size_t start = 0, length = 0;  // bytes of the text
  int width = 0;
};

struct Layout {
  int width = 0, height = 0;  // client area
  RECT icon = {0, 0, 0, 0};   // empty without an icon
  int textLeft = 0, textTop = 0;
  int tabStop = 0;            // distance between tab stops
  std::vector<Line> lines;
  int stripTop = 0;           // the button strip runs from here to the bottom
  RECT buttons[3] = {};
};

// Breaks `text` into lines as Win32 does: at '\n' ("\r\n" alike), and between words where a
// line would be wider than `wrapWidth`; a word wider than that alone is broken where it must
// be. Tabs advance to the next multiple of `tabStop`.
std::vector<Line> WrapText(std::string_view text, const TextMeasure& measure, int wrapWidth, int tabStop);
// Pixel width of a run of text (tabs expanded from its start).
int RunWidth(std::string_view run, const TextMeasure& measure, int tabStop);

// Lays the box out for a screen `screenWidth` pixels wide: text wrapped to keep the box
// within five eighths of it; buttons, right-aligned in a strip along the bottom, never
// narrower than 75 pixels (at 96 dpi) or their labels.
Layout LayOut(const BoxKind& kind, std::string_view text, const TextMeasure& measure,
              const std::function<int(std::string_view)>& labelWidth, const Metrics& m, int screenWidth);

// The button at client point (x, y), or -1.
int ButtonAt(const Layout& layout, int count, int x, int y);

}  // namespace platform::msgbox
