// Input through SDL's real event path into the layer's message queue, kept as Windows
// keeps it: one waiting mouse move per window, auto-repeats merged into the waiting
// key-down, nothing that changes state lost when the queue is full, SDL_QUIT as a close
// request. Messages are taken from the queue without being dispatched.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/support/sdl_input.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik_test;

namespace {

constexpr DWORD kPrevious = 1u << 30;

// Pumps SDL's events into the queue without taking anything.
void Pump() {
  MSG m;
  PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE);
}

// Takes every waiting message, oldest first, without dispatching it.
std::vector<MSG> TakeAll() {
  std::vector<MSG> out;
  MSG m;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_PAINT) {
      ValidateRect(m.hwnd, nullptr);
      continue;
    }
    out.push_back(m);
  }
  return out;
}

std::string KeyName(WPARAM vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  return std::to_string(vk);
}

// One line per message: key messages with their code, repeat count and "prev" when the
// previous-state bit is set; mouse messages with their position.
std::string Describe(const std::vector<MSG>& msgs) {
  std::string out;
  for (const MSG& m : msgs) {
    if (!out.empty()) out += " | ";
    const DWORD lp = static_cast<DWORD>(m.lParam);
    const std::string at = std::to_string(LOWORD(lp)) + "," + std::to_string(HIWORD(lp));
    auto key = [&](const char* name) {
      return std::string(name) + " " + KeyName(m.wParam) + " " + std::to_string(lp & 0xFFFF) +
             ((lp & kPrevious) ? " prev" : "");
    };
    switch (m.message) {
      case WM_KEYDOWN: out += key("KEYDOWN"); break;
      case WM_KEYUP: out += key("KEYUP"); break;
      case WM_SYSKEYDOWN: out += key("SYSKEYDOWN"); break;
      case WM_SYSKEYUP: out += key("SYSKEYUP"); break;
      case WM_CHAR: out += "CHAR " + std::string(1, static_cast<char>(m.wParam)) + " " + std::to_string(lp & 0xFFFF); break;
      case WM_MOUSEMOVE: out += "MOVE " + at; break;
      case WM_LBUTTONDOWN: out += "LDOWN " + at; break;
      case WM_LBUTTONUP: out += "LUP " + at; break;
      case WM_RBUTTONDOWN: out += "RDOWN " + at; break;
      case WM_RBUTTONUP: out += "RUP " + at; break;
      case WM_CLOSE: out += "CLOSE"; break;
      case WM_SYSCOMMAND: out += (m.wParam & 0xFFF0) == SC_CLOSE ? "SC_CLOSE" : "SYSCOMMAND"; break;
      default: out += m.message >= WM_USER ? "USER+" + std::to_string(m.message - WM_USER) : std::to_string(m.message);
    }
  }
  return out;
}

// A window class of plain default processing.
const char* PlainClass() {
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "InputTestWindow";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return "InputTestWindow";
}

class InputQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureMainWindow();
    TakeAll();
    if (GetCapture()) ReleaseCapture();
  }
  static HWND Main() { return velvik::HWindow; }
};

void Press(SDL_Keycode k, Uint16 mod = KMOD_NONE) { PushKey(SDL_KEYDOWN, k, mod); }
void Repeat(SDL_Keycode k, int n = 1, Uint16 mod = KMOD_NONE) {
  for (int i = 0; i < n; ++i) PushKey(SDL_KEYDOWN, k, mod, true);
}
void Release(SDL_Keycode k, Uint16 mod = KMOD_NONE) { PushKey(SDL_KEYUP, k, mod); }
void LeftDown(int x, int y) { PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y); }
void LeftUp(int x, int y) { PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y); }
void PostUser(int n) {
  Pump();  // what SDL holds is older than the posted message
  PostMessageA(velvik::HWindow, WM_USER + static_cast<UINT>(n), 0, 0);
}

struct OrderCase {
  const char* what;
  std::function<void()> input;
  const char* expected;
};

TEST_F(InputQueueTest, MovesAndRepeatsMergeOnlyWhereNoKeyOrButtonMessageWouldBePassed) {
  const OrderCase cases[] = {
      {"a thousand moves leave one, at the last position",
       [] { for (int i = 0; i < 1000; ++i) PushMove(i % 640, i / 3); }, "MOVE 359,333"},
      {"a button between moves keeps its place",
       [] {
         PushMove(1, 1), PushMove(2, 2), LeftDown(3, 3), PushMove(4, 4), PushMove(5, 5);
         LeftUp(6, 6), PushMove(7, 7), PushMove(8, 8);
       },
       "MOVE 2,2 | LDOWN 3,3 | MOVE 5,5 | LUP 6,6 | MOVE 8,8"},
      {"a key between moves keeps its place", [] { PushMove(1, 1), Press(SDLK_q), PushMove(2, 2), PushMove(3, 3); },
       "MOVE 1,1 | KEYDOWN Q 1 | MOVE 3,3"},
      {"a posted message does not stop a move merging, and comes first",
       [] { PushMove(1, 1), PostUser(1), PushMove(2, 2); }, "USER+1 | MOVE 2,2"},
      {"repeats merge into the waiting press, which stays a press", [] { Press(SDLK_d), Repeat(SDLK_d, 149); },
       "KEYDOWN D 150"},
      {"a key-up is never merged, and a new press starts anew",
       [] { Press(SDLK_d), Repeat(SDLK_d), Release(SDLK_d), Press(SDLK_d), Repeat(SDLK_d, 2), Release(SDLK_d); },
       "KEYDOWN D 2 | KEYUP D 1 prev | KEYDOWN D 3 | KEYUP D 1 prev"},
      {"another key between stops a repeat merging",
       [] { Press(SDLK_d), Press(SDLK_LSHIFT), Repeat(SDLK_d, 2, KMOD_LSHIFT); },
       "KEYDOWN D 1 | KEYDOWN 16 1 | KEYDOWN D 2 prev"},
      {"a button between stops it", [] { Press(SDLK_d), LeftDown(1, 1), Repeat(SDLK_d); },
       "KEYDOWN D 1 | LDOWN 1,1 | KEYDOWN D 1 prev"},
      {"moves between do not, and still merge themselves",
       [] { Press(SDLK_d), PushMove(4, 4), Repeat(SDLK_d, 3), PushMove(5, 5); }, "KEYDOWN D 4 | MOVE 5,5"},
      {"nor does a posted message", [] { Press(SDLK_d), PostUser(2), Repeat(SDLK_d); }, "USER+2 | KEYDOWN D 2"},
      {"a repeat with Alt is a system key and merges only with system keys",
       [] { Press(SDLK_d), Repeat(SDLK_d, 1, KMOD_LALT), Repeat(SDLK_d, 2, KMOD_LALT); },
       "KEYDOWN D 1 | SYSKEYDOWN D 3 prev"},
  };
  for (const OrderCase& c : cases) {
    c.input();
    Pump();
    EXPECT_EQ(Describe(TakeAll()), c.expected) << c.what;
    if (GetCapture()) ReleaseCapture();
  }
}

TEST_F(InputQueueTest, EachWindowKeepsItsOwnWaitingMove) {
  // A child over the left half of the main window: moves there are the child's.
  const HWND child = CreateWindowExA(0, PlainClass(), "half", WS_CHILD | WS_VISIBLE, 0, 0, 100, 600, Main(), 0, 0, nullptr);
  ASSERT_NE(child, nullptr);
  ValidateRect(child, nullptr);
  for (int i = 0; i < 50; ++i) {
    PushMove(10 + i, 20);   // the child's
    PushMove(300 + i, 40);  // the main window's
  }
  Pump();
  std::vector<MSG> waiting = TakeAll();
  ASSERT_EQ(Describe(waiting), "MOVE 59,20 | MOVE 349,40");
  EXPECT_EQ(waiting[0].hwnd, child);
  EXPECT_EQ(waiting[1].hwnd, Main());

  // The positions the queue remembers follow its messages when one leaves from the middle
  // and when the child's messages go with it.
  PostMessageA(child, WM_USER + 2, 0, 0);
  Press(SDLK_d), PushMove(10, 10), PushMove(300, 10);
  Pump();
  PostMessageA(Main(), WM_USER + 1, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, child, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(Describe({m}), "MOVE 10,10");
  Repeat(SDLK_d), PushMove(20, 20), PushMove(301, 11);
  Pump();
  DestroyWindow(child);
  Repeat(SDLK_d), PushMove(302, 12);
  Pump();
  EXPECT_EQ(Describe(TakeAll()), "USER+1 | KEYDOWN D 3 | MOVE 302,12") << "posted messages come before input";
}

TEST_F(InputQueueTest, RepeatCountSaturatesAtItsSixteenBits) {
  Press(SDLK_d);
  for (int batch = 0; batch < 7; ++batch) {  // SDL's own queue holds fewer than 70,000 events
    Repeat(SDLK_d, 10000);
    Pump();
  }
  EXPECT_EQ(Describe(TakeAll()), "KEYDOWN D 65535");
}

TEST_F(InputQueueTest, RepeatsAfterThePressWasTakenFormOneMessageAndItsCharacterCarriesTheCount) {
  Press(SDLK_d);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  ASSERT_TRUE(TranslateMessage(&m));
  Repeat(SDLK_d, 100);
  Pump();
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(Describe({m}), "CHAR d 1") << "the press's own character";
  Repeat(SDLK_d, 50);  // the waiting key-down is now the oldest message
  Pump();
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(Describe({m}), "KEYDOWN D 150 prev");
  const DWORD lp = static_cast<DWORD>(m.lParam);
  EXPECT_EQ((lp >> 16) & 0xFF, 0x20u) << "scan code of D";
  EXPECT_EQ(lp & (1u << 24 | 1u << 29 | 1u << 31), 0u) << "not extended, no Alt, a key-down";
  ASSERT_TRUE(TranslateMessage(&m));
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(Describe({m}), "CHAR d 150");
  EXPECT_EQ(static_cast<DWORD>(m.lParam), lp) << "the character has its key-down's lParam";
  Release(SDLK_d);
  Pump();
  EXPECT_EQ(Describe(TakeAll()), "KEYUP D 1 prev");
}

TEST_F(InputQueueTest, KeyMessagesCarryThePcScanCodeAndTheExtendedBit) {
  struct Case {
    SDL_Keycode key;
    DWORD scan;
    bool extended;
  } cases[] = {{SDLK_d, 0x20, false},      {SDLK_q, 0x10, false},     {SDLK_1, 0x02, false},
               {SDLK_0, 0x0B, false},      {SDLK_F1, 0x3B, false},    {SDLK_F12, 0x58, false},
               {SDLK_RETURN, 0x1C, false}, {SDLK_KP_ENTER, 0x1C, true}, {SDLK_LCTRL, 0x1D, false},
               {SDLK_RCTRL, 0x1D, true},   {SDLK_LEFT, 0x4B, true},   {SDLK_KP_4, 0x4B, false},
               {SDLK_DELETE, 0x53, true},  {SDLK_SPACE, 0x39, false}, {SDLK_ESCAPE, 0x01, false}};
  for (const Case& c : cases) {
    Press(c.key);
    Release(c.key);
    Pump();
    const std::vector<MSG> msgs = TakeAll();
    ASSERT_EQ(msgs.size(), 2u) << SDL_GetKeyName(c.key);
    for (const MSG& m : msgs) {
      const DWORD lp = static_cast<DWORD>(m.lParam);
      EXPECT_EQ((lp >> 16) & 0xFF, c.scan) << SDL_GetKeyName(c.key);
      EXPECT_EQ((lp >> 24) & 1, c.extended ? 1u : 0u) << SDL_GetKeyName(c.key);
    }
  }
}

TEST_F(InputQueueTest, QuitClosesEveryTopLevelWindowOnceAsItsCloseButtonDoes) {
  const HWND other = CreateWindowExA(0, PlainClass(), "other", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(other, nullptr);
  // SDL sends SDL_QUIT on SIGINT and SIGTERM, and after the last window's close request.
  PushClose();
  PushQuit();
  PushQuit();
  Pump();
  std::vector<MSG> msgs = TakeAll();
  ASSERT_EQ(Describe(msgs), "SC_CLOSE | SC_CLOSE");
  EXPECT_EQ(msgs[0].hwnd, Main());
  EXPECT_EQ(msgs[1].hwnd, other);

  // Once taken, a close request may come again.
  PushQuit();
  Pump();
  EXPECT_EQ(Describe(TakeAll()), "SC_CLOSE | SC_CLOSE");
  DestroyWindow(other);
  PushQuit();
  Pump();
  msgs = TakeAll();
  ASSERT_EQ(Describe(msgs), "SC_CLOSE");
  EXPECT_EQ(msgs[0].hwnd, Main());
}

TEST_F(InputQueueTest, InputHeldBackByAFullQueueComesBackInItsFinalStateWithItsTaps) {
  Press(SDLK_d);
  // The queue holds 8192 input messages: D's press and 8191 of F5 and F6.
  for (int i = 0; i < 4095; ++i) Press(SDLK_F5), Release(SDLK_F5);
  Press(SDLK_F6);
  Pump();

  Release(SDLK_d), Press(SDLK_d);  // released and pressed again: both are delivered
  Press(SDLK_q), Release(SDLK_q);  // a tap
  Press(SDLK_w), Repeat(SDLK_w, 3);
  LeftDown(5, 5);
  PushMove(7, 7), PushMove(8, 8);
  PushClose();
  Pump();
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(Describe({m}), "KEYDOWN D 1");
  // One free place is too few for D's two messages: newer input still waits behind them.
  Press(SDLK_q);
  Pump();

  std::vector<MSG> rest = TakeAll();
  std::erase_if(rest, [](const MSG& r) { return r.wParam == VK_F1 + 4 || r.wParam == VK_F1 + 5; });
  EXPECT_EQ(Describe(rest),
            "KEYUP D 1 prev | KEYDOWN D 1 | KEYUP Q 1 prev | KEYDOWN Q 1 | KEYDOWN W 1 | LDOWN 5,5 | MOVE 8,8 | SC_CLOSE");
  if (GetCapture()) ReleaseCapture();
}

TEST_F(InputQueueTest, PostedMessagesComeBeforeInputAndHaveTheirOwnRoom) {
  // A key tapped while the program was busy: its character, posted while the release is
  // already waiting, still comes between the two.
  Press(SDLK_d), Release(SDLK_d);
  Pump();
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(Describe({m}), "KEYDOWN D 1");
  ASSERT_TRUE(TranslateMessage(&m));
  PostMessageA(Main(), WM_USER + 1, 0, 0);
  EXPECT_EQ(Describe(TakeAll()), "CHAR d 1 | USER+1 | KEYUP D 1 prev");

  // Posting fails only when the posted messages fill their ring, whatever input waits.
  int posted = 0;
  while (PostMessageA(Main(), WM_USER, 0, 0)) ++posted;
  EXPECT_EQ(posted, 8192);
  Press(SDLK_q);
  Pump();
  std::vector<MSG> all = TakeAll();
  ASSERT_EQ(all.size(), 8193u);
  EXPECT_EQ(Describe({all.back()}), "KEYDOWN Q 1") << "input is still queued, after the posted messages";
  Release(SDLK_q);
  Pump();
  TakeAll();
}

TEST_F(InputQueueTest, AFullQueueHoldsInputBackAndDeliversEveryKeyAndButtonsFinalState) {
  InputStorm storm;
  // Two storms bigger than the queue, the second while the first is still held back, then
  // some messages taken before a third.
  storm.Push(10000);
  Pump();
  storm.Push(6000);
  Pump();
  MSG m;
  for (int i = 0; i < 300; ++i) PeekMessageA(&m, 0, 0, 0, PM_REMOVE);
  storm.Push(4000);
  Pump();

  // The state each key and button is left in by the messages, taken in order.
  int keyDown[InputStorm::kKeyCount], buttonDown[2] = {-1, -1};
  std::fill(std::begin(keyDown), std::end(keyDown), -1);
  int taken = 0;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
    ++taken;
    for (std::size_t k = 0; k < InputStorm::kKeyCount; ++k)
      if ((m.message == WM_KEYDOWN || m.message == WM_KEYUP) && m.wParam == static_cast<WPARAM>(InputStorm::kKeys[k].vk))
        keyDown[k] = m.message == WM_KEYDOWN;
    for (int b = 0; b < 2; ++b) {
      if (m.message == InputStorm::kButtonDown[b]) buttonDown[b] = 1;
      if (m.message == InputStorm::kButtonUp[b]) buttonDown[b] = 0;
    }
  }
  EXPECT_GT(taken, 8192) << "the storm filled the queue";
  EXPECT_LT(taken, 20000) << "and some of it was merged or held back";
  for (std::size_t k = 0; k < InputStorm::kKeyCount; ++k)
    EXPECT_EQ(keyDown[k], storm.keys[k] ? 1 : 0) << SDL_GetKeyName(InputStorm::kKeys[k].sym);
  for (int b = 0; b < 2; ++b) EXPECT_EQ(buttonDown[b], storm.buttons[b] ? 1 : 0) << "button " << b;
  TakeAll();
}

}  // namespace
