// Message boxes apart from any window: Win32's button sets, the keyboard and pointer rules
// that give the answer, and the layout (text wrapping, buttons, scaling).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/user32/message_box_layout.h"

using namespace platform::msgbox;

namespace {

std::string Buttons(const BoxKind& k) {
  std::string s;
  for (int i = 0; i < k.count; ++i) s += std::string(i ? " " : "") + k.buttons[i].label + "=" + std::to_string(k.buttons[i].id);
  return s;
}

TEST(MessageBoxKind, ButtonSetsInWin32sOrderWithTheirLabelsDefaultsAndEscape) {
  struct Case {
    UINT type;
    const char* buttons;
    int defaultIndex;
    int escapeId;  // 0: Escape and the close command do nothing
    Icon icon;
  };
  const Case cases[] = {
      {MB_OK, "OK=1", 0, IDOK, Icon::None},
      {MB_OKCANCEL | MB_ICONINFORMATION, "OK=1 Cancel=2", 0, IDCANCEL, Icon::Information},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, "&Abort=3 &Retry=4 &Ignore=5", 0, 0, Icon::Error},
      {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, "&Yes=6 &No=7 Cancel=2", 2, IDCANCEL, Icon::Warning},
      {MB_YESNO | MB_ICONQUESTION, "&Yes=6 &No=7", 0, 0, Icon::Question},
      {MB_YESNO | MB_DEFBUTTON2, "&Yes=6 &No=7", 1, 0, Icon::None},
      {MB_RETRYCANCEL, "&Retry=4 Cancel=2", 0, IDCANCEL, Icon::None},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, "Cancel=2 &Try Again=10 &Continue=11", 1, IDCANCEL, Icon::None},
      // A default button the box does not have: the first.
      {MB_YESNO | MB_DEFBUTTON3, "&Yes=6 &No=7", 0, 0, Icon::None},
      {MB_OK | MB_DEFBUTTON4, "OK=1", 0, IDOK, Icon::None},
      // Icon values Win32 does not define show none.
      {MB_OK | 0x50, "OK=1", 0, IDOK, Icon::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type);
    BoxKind k;
    ASSERT_TRUE(KindFromType(c.type, &k));
    EXPECT_EQ(Buttons(k), c.buttons);
    EXPECT_EQ(k.defaultIndex, c.defaultIndex);
    EXPECT_EQ(k.escapeId, c.escapeId);
    EXPECT_EQ(k.icon, c.icon);
  }
  for (const UINT type : {7u, 8u, 15u}) {
    BoxKind k;
    EXPECT_FALSE(KindFromType(type, &k)) << type;
  }
}

TEST(MessageBoxKind, MnemonicsAreTheLettersAfterTheAmpersand) {
  char buffer[32];
  EXPECT_EQ(LabelText("&Try Again", buffer, sizeof buffer), "Try Again");
  EXPECT_EQ(Mnemonic("&Try Again"), 't');
  EXPECT_EQ(MnemonicIndex("&Try Again"), 0);
  EXPECT_EQ(Mnemonic("Cancel"), 0);
  EXPECT_EQ(MnemonicIndex("Cancel"), -1);
}

// ---- keys and the pointer ----

// Plays a script of events on a box of `type` and returns its answer (0: none yet).
// Events: Tab, S-Tab (Shift+Tab), Left, Right, Up, Down, Enter, Esc, Close, SpaceDown,
// SpaceUp, Space (down and up), a lone letter (typed), Press:i / Release:i / Move:i
// (pointer events over button i, -1 for none), Click:i (press and release over i).
int Play(UINT type, const std::string& script, int* focus = nullptr) {
  BoxKind kind;
  KindFromType(type, &kind);
  BoxState box(kind);
  std::istringstream in(script);
  std::string e;
  while (in >> e) {
    const auto at = [&] { return std::stoi(e.substr(e.find(':') + 1)); };
    if (e == "Tab") box.KeyDown(Key::Tab, false, 0);
    else if (e == "S-Tab") box.KeyDown(Key::Tab, true, 0);
    else if (e == "Left") box.KeyDown(Key::Left, false, 0);
    else if (e == "Right") box.KeyDown(Key::Right, false, 0);
    else if (e == "Up") box.KeyDown(Key::Up, false, 0);
    else if (e == "Down") box.KeyDown(Key::Down, false, 0);
    else if (e == "Enter") box.KeyDown(Key::Enter, false, 0);
    else if (e == "Esc") box.KeyDown(Key::Escape, false, 0);
    else if (e == "Close") box.Close();
    else if (e == "SpaceDown") box.KeyDown(Key::Space, false, 0);
    else if (e == "SpaceUp") box.KeyUp(Key::Space);
    else if (e == "Space") box.KeyDown(Key::Space, false, 0), box.KeyUp(Key::Space);
    else if (e.size() == 1) box.KeyDown(Key::Other, false, e[0]);
    else if (e.rfind("Press:", 0) == 0) box.PointerDown(at());
    else if (e.rfind("Release:", 0) == 0) box.PointerUp(at());
    else if (e.rfind("Move:", 0) == 0) box.PointerMove(at());
    else if (e.rfind("Click:", 0) == 0) box.PointerDown(at()), box.PointerUp(at());
    else ADD_FAILURE() << "unknown event " << e;
  }
  if (focus) *focus = box.focus();
  return box.result();
}

TEST(MessageBoxKeys, AnswersAsWin32sBoxGivesThem) {
  struct Case {
    UINT type;
    const char* script;
    int answer;  // 0: the box still waits
  };
  const Case cases[] = {
      // Enter and Space press the focused button, which starts on the default.
      {MB_YESNO, "Enter", IDYES},
      {MB_YESNO | MB_DEFBUTTON2, "Enter", IDNO},
      {MB_YESNO, "Space", IDYES},
      // Tab, Shift+Tab and the arrows move the focus round the buttons.
      {MB_YESNO, "Tab Space", IDNO},
      {MB_YESNO, "Tab Tab Enter", IDYES},
      {MB_YESNOCANCEL, "S-Tab Enter", IDCANCEL},
      {MB_YESNOCANCEL, "Right Right Enter", IDCANCEL},
      {MB_YESNOCANCEL, "Left Enter", IDCANCEL},
      {MB_YESNOCANCEL, "Down Up Up Enter", IDCANCEL},
      // A button's underlined letter presses it, in either case.
      {MB_YESNO, "n", IDNO},
      {MB_YESNO, "Y", IDYES},
      {MB_ABORTRETRYIGNORE, "i", IDIGNORE},
      {MB_CANCELTRYCONTINUE, "t", IDTRYAGAIN},
      {MB_YESNO, "x q", 0},
      // Escape and the close command: Cancel where there is one, OK when it is alone,
      // nothing otherwise.
      {MB_YESNO, "Esc", 0},
      {MB_YESNO, "Close", 0},
      {MB_ABORTRETRYIGNORE, "Esc Close", 0},
      {MB_OK, "Esc", IDOK},
      {MB_OK, "Close", IDOK},
      {MB_OKCANCEL, "Esc", IDCANCEL},
      {MB_YESNOCANCEL, "Close", IDCANCEL},
      {MB_RETRYCANCEL, "Esc", IDCANCEL},
      // Space pushes the button in; the answer comes with its release, and only if the
      // focus stayed on that button.
      {MB_YESNO, "SpaceDown", 0},
      {MB_YESNO, "SpaceDown Tab SpaceUp", 0},
      {MB_YESNO, "SpaceDown Tab SpaceUp Space", IDNO},
      // The pointer presses a button when released over the one it went down on.
      {MB_YESNO, "Click:1", IDNO},
      {MB_YESNO, "Press:0 Move:-1 Release:-1", 0},
      {MB_YESNO, "Press:0 Release:1", 0},
      {MB_YESNO, "Press:-1 Release:0", 0},
      {MB_YESNO, "Press:1 Move:-1 Move:1 Release:1", IDNO},
      // The first answer is the answer.
      {MB_YESNO, "n Enter y", IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Play(c.type, c.script), c.answer);
  }
}

TEST(MessageBoxKeys, PressingWithThePointerFocusesTheButtonAndShowsItPushedWhileOverIt) {
  BoxKind kind;
  KindFromType(MB_YESNOCANCEL, &kind);
  BoxState box(kind);
  box.PointerDown(2);
  EXPECT_EQ(box.focus(), 2);
  EXPECT_EQ(box.pushed(), 2);
  box.PointerMove(-1);
  EXPECT_EQ(box.pushed(), -1);
  box.PointerMove(2);
  EXPECT_EQ(box.pushed(), 2);
  box.PointerUp(-1);
  EXPECT_EQ(box.result(), 0);
  EXPECT_EQ(box.pushed(), -1);
}

// ---- layout ----

// Every character 7 pixels wide, lines 15 high.
const TextMeasure kFixed{[](unsigned char) { return 7; }, 15};

std::vector<std::string> Lines(std::string_view text, int wrap) {
  std::vector<std::string> out;
  for (const Line& l : WrapText(text, kFixed, wrap, 56)) out.emplace_back(text.substr(l.start, l.length));
  return out;
}

TEST(MessageBoxLayout, TextBreaksAtLineEndsAndBetweenWordsAndInsideWordsOnlyWhenItMust) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    int wrap;  // pixels: 10 characters at 70
    V lines;
  };
  const Case cases[] = {
      {"", 70, {""}},
      {"Settare lo schermo intero?  ", 700, {"Settare lo schermo intero?  "}},
      {"one two three four", 70, {"one two", "three four"}},
      {"one two   three", 70, {"one two", "three"}},  // the spaces at a break belong to no line
      {"abcdefghijklmnopqrstuvwxy", 70, {"abcdefghij", "klmnopqrst", "uvwxy"}},
      {"ab abcdefghijklmnop", 70, {"ab", "abcdefghij", "klmnop"}},
      {"a\nb\r\nc\rd", 70, {"a", "b", "c", "d"}},
      {"line\n", 70, {"line", ""}},
      {"\n\n", 70, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.wrap), c.lines);
  }
}

TEST(MessageBoxLayout, TabsAdvanceToTheNextStop) {
  EXPECT_EQ(RunWidth("a\tb", kFixed, 56), 56 + 7);
  EXPECT_EQ(RunWidth("abcdefgh\tb", kFixed, 56), 112 + 7);  // exactly on a stop: the next one
  const std::vector<Line> lines = WrapText("ab\tcd", kFixed, 1000, 56);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].width, 56 + 14);
}

TEST(MessageBoxLayout, ButtonsSitRightAlignedInOrderBelowTheTextAndTheBoxFitsTheScreen) {
  const auto label = [](std::string_view s) { return static_cast<int>(s.size()) * 7; };
  BoxKind kind;
  KindFromType(MB_CANCELTRYCONTINUE | MB_ICONWARNING, &kind);
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += "word ";
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const Metrics m{scale};
    const Layout l = LayOut(kind, longText, kFixed, label, m, 1280);
    // Within five eighths of the screen, and wrapped to fit.
    EXPECT_LE(l.width, 1280 * 5 / 8);
    EXPECT_GT(l.lines.size(), 3u);
    for (const Line& line : l.lines) EXPECT_LE(l.textLeft + line.width, l.width);
    EXPECT_EQ(l.icon.right - l.icon.left, m.Px(32));
    EXPECT_GT(l.textLeft, l.icon.right);
    // Buttons left to right in Win32's order, none narrower than 75 pixels at 96 dpi or
    // than its label, the last one at the right margin, all in the strip at the bottom.
    int previousRight = 0;
    for (int i = 0; i < kind.count; ++i) {
      const RECT& b = l.buttons[i];
      EXPECT_GE(b.right - b.left, m.Px(75));
      EXPECT_GE(b.right - b.left, label(kind.buttons[i].label));
      EXPECT_EQ(b.bottom - b.top, m.Px(23));
      EXPECT_GT(b.left, previousRight);
      EXPECT_GT(b.top, l.stripTop);
      EXPECT_LT(b.bottom, l.height);
      previousRight = b.right;
    }
    EXPECT_EQ(l.buttons[kind.count - 1].right, l.width - m.Px(12));
    EXPECT_EQ(ButtonAt(l, kind.count, l.buttons[1].left + 1, l.buttons[1].top + 1), 1);
    EXPECT_EQ(ButtonAt(l, kind.count, l.buttons[1].right, l.buttons[1].top + 1), -1);
    EXPECT_EQ(ButtonAt(l, kind.count, 0, 0), -1);
  }
}

TEST(MessageBoxLayout, AShortTextSitsLevelWithTheIconAndNarrowBoxesStayWideEnoughForTheirButtons) {
  const auto label = [](std::string_view s) { return static_cast<int>(s.size()) * 7; };
  BoxKind kind;
  KindFromType(MB_YESNOCANCEL | MB_ICONQUESTION, &kind);
  const Layout l = LayOut(kind, "Ok?", kFixed, label, Metrics{1}, 1280);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_NEAR(l.textTop + 15 / 2.0, (l.icon.top + l.icon.bottom) / 2.0, 1.0);
  EXPECT_GE(l.buttons[0].left, 12);
  BoxKind plain;
  KindFromType(MB_OK, &plain);
  const Layout p = LayOut(plain, "Ok?", kFixed, label, Metrics{1}, 1280);
  EXPECT_EQ(p.icon.right - p.icon.left, 0);
  EXPECT_EQ(p.textLeft, 20);
}

}  // namespace
