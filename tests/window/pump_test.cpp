// The window procedure and the one-message-per-frame pump, driven through the real
// message queue and SDL's event path on the framework's main window.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/sdl_input.h"
#include "tests/support/window_fixture.h"
#include "tests/window/view_messages.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

// Fixture on the framework's main window: each test starts with an empty message queue, every key
// entry of SetKey cleared and MouseFree off, and ends with the view state reset, Active restored
// and the queue drained again.
class PumpTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    Drain();
    for (int& k : SetKey) k = 0;
    MouseFree = false;
  }
  void TearDown() override {
    view_test::ResetViewState();
    // Escape and closing clear Active, so it is set back here for the tests that follow.
    Active = true;
    Drain();
  }

  // Works off everything waiting, so each test starts from an empty queue.
  static void Drain() {
    // SetGLMsg handles one message per call, so draining means calling it while a message waits;
    // the cap of 1000 keeps a message that keeps coming back from looping forever.
    for (int i = 0; i < 1000 && PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); ++i) SetGLMsg();
    ASSERT_FALSE(PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE)) << "queue did not drain";
  }

  static void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    velvik_test::PushKey(type, sym, mod, repeat);
  }

  // Takes the next message the pump would see, without dispatching it.
  static MSG NextMessage() {
    // PM_NOREMOVE leaves the message queued for the next SetGLMsg; on an empty queue the
    // expectation fails and a zeroed MSG comes back.
    MSG m = {};
    EXPECT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
    return m;
  }
};

TEST_F(PumpTest, EachCallHandlesExactlyOneMessageSoABurstTakesSeveralFrames) {
  // Three messages queued at once: after each SetGLMsg only the keys taken so far are down, and
  // Msg_ holds the last message taken.
  for (char key : {'B', 'C', 'E'}) PostMessageA(HWindow, WM_KEYDOWN, static_cast<WPARAM>(key), 0);

  SetGLMsg();
  EXPECT_TRUE(SetGLKey('B'));
  EXPECT_FALSE(SetGLKey('C'));
  EXPECT_EQ(Msg_.message, WM_KEYDOWN);
  EXPECT_EQ(Msg_.wParam, static_cast<WPARAM>('B'));

  SetGLMsg();
  EXPECT_TRUE(SetGLKey('C'));
  EXPECT_FALSE(SetGLKey('E'));

  SetGLMsg();
  EXPECT_TRUE(SetGLKey('E'));
}

TEST_F(PumpTest, ReturnsAtOnceAndTouchesNothingWhenNoMessageWaits) {
  // A value no real message has: if it is still there after two calls, an empty queue left Msg_
  // alone.
  Msg_ = {};
  Msg_.message = 0x7777;
  SetGLMsg();
  SetGLMsg();
  EXPECT_EQ(Msg_.message, 0x7777u);
}

TEST_F(PumpTest, KeysArriveThroughSdlWithVirtualKeyCodesWhateverTheCase) {
  // Shift+a still arrives as 'A', the virtual-key code of the key, not the character.
  PushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
  MSG m = NextMessage();
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.hwnd, HWindow);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('A'));
  SetGLMsg();
  EXPECT_EQ(SetKey['A'], LongTrue);
  EXPECT_TRUE(SetGLKey('A'));
  EXPECT_FALSE(SetGLKey('a')) << "'a' is code 97, VK_NUMPAD1";
  Drain();  // TranslateMessage's WM_CHAR

  // A held key repeats WM_KEYDOWN; one WM_KEYUP clears it.
  PushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1);
  m = NextMessage();
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_NE(m.lParam & (1 << 30), 0) << "repeat carries the previous-state bit";
  SetGLMsg();
  EXPECT_TRUE(SetGLKey('A'));
  Drain();

  PushKey(SDL_KEYUP, SDLK_a);
  EXPECT_EQ(NextMessage().message, WM_KEYUP);
  SetGLMsg();
  EXPECT_FALSE(SetGLKey('A'));
  EXPECT_EQ(SetKey['A'], 0);
}

TEST_F(PumpTest, DigitsFunctionKeysAndArrowsGetTheirCodes) {
  struct Case {
    SDL_Keycode sym;
    int vk;
    // The last two cases share SDLK_KP_1 and differ only in KMOD_NUM, which picks VK_NUMPAD1 or
    // VK_END.
    Uint16 mod = KMOD_NONE;
  } cases[] = {{SDLK_7, '7'}, {SDLK_F1, VK_F1}, {SDLK_F12, VK_F12}, {SDLK_LEFT, VK_LEFT},
               {SDLK_DOWN, VK_DOWN}, {SDLK_SPACE, VK_SPACE}, {SDLK_RETURN, VK_RETURN},
               {SDLK_KP_1, VK_NUMPAD1, KMOD_NUM}, {SDLK_KP_1, VK_END}};  // Num Lock on, then off
  for (const Case& c : cases) {
    PushKey(SDL_KEYDOWN, c.sym, c.mod);
    const MSG m = NextMessage();
    EXPECT_EQ(m.message, WM_KEYDOWN) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(c.vk)) << SDL_GetKeyName(c.sym);
    SetGLMsg();
    EXPECT_EQ(SetKey[c.vk], LongTrue) << SDL_GetKeyName(c.sym);
    // Draining after the key-down takes the WM_CHAR too; the key-up is then drained so the next
    // case starts empty.
    Drain();
    PushKey(SDL_KEYUP, c.sym, c.mod);
    Drain();
    EXPECT_EQ(SetKey[c.vk], 0) << SDL_GetKeyName(c.sym);
  }
}

TEST_F(PumpTest, AltCombinationsAndF10AreSystemKeysAndLeaveTheKeyTableAlone) {
  // With Alt held the press is WM_SYSKEYDOWN, and the key table does not record it.
  PushKey(SDL_KEYDOWN, SDLK_a, KMOD_LALT);
  EXPECT_EQ(NextMessage().message, WM_SYSKEYDOWN);
  SetGLMsg();
  EXPECT_FALSE(SetGLKey('A'));
  Drain();
  PushKey(SDL_KEYUP, SDLK_a, KMOD_LALT);
  EXPECT_EQ(NextMessage().message, WM_SYSKEYUP);
  Drain();

  PushKey(SDL_KEYDOWN, SDLK_F10);
  const MSG m = NextMessage();
  EXPECT_EQ(m.message, WM_SYSKEYDOWN);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>(VK_F10));
  Drain();
  // F10 alone is also a system key, so its entry stays 0 even after draining.
  EXPECT_EQ(SetKey[VK_F10], 0);
  PushKey(SDL_KEYUP, SDLK_F10);
  EXPECT_EQ(NextMessage().message, WM_SYSKEYUP);
  Drain();
}

// lParam carries the key's set-1 scan code (bits 16-23) and the extended-key flag (bit 24),
// as Win32 reports them.
TEST_F(PumpTest, KeyMessagesCarryWin32ScanCodesAndTheExtendedFlag) {
  struct Case {
    SDL_Keycode sym;
    DWORD scan;
    bool extended;
  } cases[] = {{SDLK_d, 0x20, false},      {SDLK_a, 0x1E, false},       {SDLK_1, 0x02, false},
               {SDLK_SPACE, 0x39, false},  {SDLK_RETURN, 0x1C, false},  {SDLK_ESCAPE, 0x01, false},
               {SDLK_F10, 0x44, false},    {SDLK_F12, 0x58, false},     {SDLK_LSHIFT, 0x2A, false},
               {SDLK_LEFT, 0x4B, true},    {SDLK_DELETE, 0x53, true},   {SDLK_RCTRL, 0x1D, true},
               {SDLK_KP_ENTER, 0x1C, true}, {SDLK_KP_1, 0x4F, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      PushKey(type, c.sym);
      // Scan code from bits 16-23, extended flag from bit 24: for 'a' (lp >> 16) & 0xFF is 0x1E.
      // Keypad Enter and Return share 0x1C and differ only in that flag.
      const auto lp = static_cast<DWORD>(NextMessage().lParam);
      EXPECT_EQ((lp >> 16) & 0xFF, c.scan);
      EXPECT_EQ(((lp >> 24) & 1) != 0, c.extended);
      Drain();
    }
  }
}

// Alt released alone is a system key-up; released after another key went down with it,
// a plain key-up.
TEST_F(PumpTest, AltReleasedAfterACombinationIsAPlainKeyUp) {
  struct Step {
    Uint32 type;
    SDL_Keycode sym;
    Uint16 mod;
    UINT message;
  };
  // Alt pressed and released alone, then Alt with x pressed and released in between; only the
  // final Alt release differs.
  const std::vector<std::vector<Step>> cases = {
      {{SDL_KEYDOWN, SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN}, {SDL_KEYUP, SDLK_LALT, KMOD_NONE, WM_SYSKEYUP}},
      {{SDL_KEYDOWN, SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN},
       {SDL_KEYDOWN, SDLK_x, KMOD_LALT, WM_SYSKEYDOWN},
       {SDL_KEYUP, SDLK_x, KMOD_LALT, WM_SYSKEYUP},
       {SDL_KEYUP, SDLK_LALT, KMOD_NONE, WM_KEYUP}},
  };
  for (const std::vector<Step>& steps : cases) {
    SCOPED_TRACE(steps.size());
    for (const Step& s : steps) {
      PushKey(s.type, s.sym, s.mod);
      const MSG m = NextMessage();
      EXPECT_EQ(m.message, s.message) << SDL_GetKeyName(s.sym);
      Drain();
    }
  }
}

TEST_F(PumpTest, KeyReleaseEndsMouseLookAndCodesPastTheTableAreIgnored) {
  MouseFree = true;
  // Any key release ends mouse look.
  SendMessageA(HWindow, WM_KEYUP, 'Q', 0);
  EXPECT_FALSE(MouseFree);

  // The table spans 0 to 500: codes 501, 100000 and 0xFFFFFFFF must leave every byte as it was,
  // while 500 itself is still written.
  Array<LongBool, 0, 500> before = SetKey;
  SendMessageA(HWindow, WM_KEYDOWN, 501, 0);
  SendMessageA(HWindow, WM_KEYDOWN, 100000, 0);
  SendMessageA(HWindow, WM_KEYUP, 0xFFFFFFFFu, 0);
  EXPECT_EQ(std::memcmp(&before, &SetKey, sizeof SetKey), 0);
  SendMessageA(HWindow, WM_KEYDOWN, 500, 0);
  EXPECT_EQ(SetKey[500], LongTrue) << "the table's last entry is still in range";
  SetKey[500] = 0;
}

TEST_F(PumpTest, CommandAndContextMenuReachTheHooksOnlyWhenTheMenuBarIsOn) {
  // The hooks are assigned captureless lambdas, which reach these counters only because they are
  // static; they are zeroed each run.
  static int commands = 0, menus = 0;
  commands = menus = 0;
  GetInputCommand = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    ++commands;
    return 99;
  };
  CreateMouseMenu = [] { ++menus; };

  ShowMenuBar = false;
  EXPECT_EQ(SendMessageA(HWindow, WM_COMMAND, 5, 0), 0);
  SendMessageA(HWindow, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));  // default processing asks for the menu
  EXPECT_EQ(commands, 0);
  EXPECT_EQ(menus, 0);

  ShowMenuBar = true;
  EXPECT_EQ(SendMessageA(HWindow, WM_COMMAND, 5, 0), 0) << "the hook's result is ignored";
  SendMessageA(HWindow, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(menus, 1);

  ShowMenuBar = false;
  GetInputCommand = nullptr;
  CreateMouseMenu = nullptr;
  // A right press then release leaves RightMouseDown false and the capture free, with the hooks
  // already cleared.
  SendMessageA(HWindow, WM_RBUTTONDOWN, 0, 0);
  SendMessageA(HWindow, WM_RBUTTONUP, 0, 0);
}

TEST_F(PumpTest, MouseButtonsCaptureTheMainWindowUntilRelease) {
  // MAKELPARAM(30, 40) puts x 30 in the low word and y 40 in the high word, which land in SetMX
  // and SetMY.
  SendMessageA(HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
  EXPECT_EQ(GetCapture(), HWindow);
  EXPECT_TRUE(LeftMouseDown);
  EXPECT_EQ(SetMX, 30);
  EXPECT_EQ(SetMY, 40);
  SendMessageA(HWindow, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(LeftMouseDown);

  SendMessageA(HWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6));
  EXPECT_EQ(GetCapture(), HWindow);
  EXPECT_TRUE(RightMouseDown);
  SendMessageA(HWindow, WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(RightMouseDown);
}

TEST_F(PumpTest, PaintValidatesTheWindowSoNoSecondPaintIsQueued) {
  // The invalidation queues WM_PAINT; handling it validates the window, so nothing is left to
  // peek.
  InvalidateRect(HWindow, nullptr, FALSE);
  MSG m = NextMessage();
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  SetGLMsg();
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(PumpTest, QuitMessageIsTakenAndDispatchedWithoutEffect) {
  // WM_QUIT is taken like any other message and leaves Active as it was.
  PostQuitMessage(0);
  const bool before = Active;
  EXPECT_EQ(NextMessage().message, static_cast<UINT>(WM_QUIT));
  SetGLMsg();
  EXPECT_EQ(Msg_.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(Active, before);
  EXPECT_FALSE(PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE));
}

// ---- input as Windows delivers it, through the framework's one-message-per-frame pump ----

// Runs frames (one SetGLMsg each) until `done` holds; the number of frames, or -1 after
// `limit` frames.
template <class F>
int FramesUntil(F done, int limit = 1000) {
  // Frames count from 1 and done is checked after each SetGLMsg, so 1 means the first frame
  // sufficed.
  for (int frames = 1; frames <= limit; ++frames) {
    SetGLMsg();
    if (done()) return frames;
  }
  return -1;
}

TEST_F(PumpTest, AHeldKeyAndALongDragAreWorkedOffWithinAFewFramesOfTheirLastInput) {
  // D held: 1.5 auto-repeats per frame for 200 frames, as at 20 frames a second with the
  // X server's 30 repeats a second.
  PushKey(SDL_KEYDOWN, SDLK_d);
  for (int frame = 0; frame < 200; ++frame) {
    // Repeats per frame alternate: frame 0 pushes r = 0 only, frame 1 r = 1 and 2, frame 2 r = 3,
    // so 300 repeats over 200 frames.
    for (int r = 3 * frame / 2; r < 3 * (frame + 1) / 2; ++r) PushKey(SDL_KEYDOWN, SDLK_d, KMOD_NONE, true);
    SetGLMsg();
    // Repeats queue up faster than one per frame, yet D must read as down every frame.
    ASSERT_TRUE(SetGLKey('D'));
  }
  PushKey(SDL_KEYUP, SDLK_d);
  EXPECT_LE(FramesUntil([] { return !SetGLKey('D'); }), 3) << "frames until the release is seen";

  // A left drag of 1000 moves taken one message per 10 moves, then Escape.
  velvik_test::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
  for (int i = 1; i <= 1000; ++i) {
    // The modulo keeps the pointer within 100..599 by 100..399 while the left button mask stays
    // set.
    velvik_test::PushMove(100 + i % 500, 100 + i % 300, SDL_BUTTON_LMASK);
    // One frame per ten moves: 100 frames for the whole drag, so most moves are still queued when
    // the release and Escape arrive.
    if (i % 10 == 0) SetGLMsg();
  }
  velvik_test::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_LE(FramesUntil([] { return !Active; }), 4) << "frames until Escape ends the loop";
}

// One drag scenario: its trace label, the button held and the MSpeed it runs with.
struct DragCase {
  const char* what;
  Uint8 button;
  std::int32_t speed;
};

TEST_F(PumpTest, ADragsTotalTurnIsThePointersWholeTravelWhateverTheMovesMergedInto) {
  const DragCase cases[] = {{"left drag turns", SDL_BUTTON_LEFT, 1}, {"right drag moves nearer", SDL_BUTTON_RIGHT, 2}};
  for (const DragCase& c : cases) {
    view_test::ResetViewState();
    MSpeed = c.speed;
    unsigned seed = 11;
    // A fixed seed makes the walk the same each run; each step updates seed, then yields (seed >>
    // 16) % 41 - 20, in -20..20.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<int>((seed >> 16) % 41) - 20; };
    int x = 400, y = 300, pushed = 0, delivered = 0;
    velvik_test::PushButton(SDL_MOUSEBUTTONDOWN, c.button, x, y);
    SetGLMsg();
    // A random walk; the program takes a message now and then, so moves merge in between.
    double sumX = 0, sumY = 0, sumDepth = 0;
    for (int i = 0; i < 3000; ++i) {
      x = std::clamp(x + next(), 0, 799);
      y = std::clamp(y + next(), 0, 599);
      velvik_test::PushMove(x, y, SDL_BUTTON(c.button));
      ++pushed;
      // Only draws 13..20, 8 of the 41 values, run a frame, so roughly one move in five is
      // followed by one.
      if (next() > 12) {
        // Snapshots before each frame, so the sums add what each message changed.
        const float xr = XRot, yr = YRot, d = Depth;
        SetGLMsg();
        if (Msg_.message == WM_MOUSEMOVE) ++delivered;
        sumX += XRot - xr, sumY += YRot - yr, sumDepth += Depth - d;
      }
    }
    // Works off the moves still queued after the walk, summing them the same way.
    while (PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE)) {
      const float xr = XRot, yr = YRot, d = Depth;
      SetGLMsg();
      if (Msg_.message == WM_MOUSEMOVE) ++delivered;
      sumX += XRot - xr, sumY += YRot - yr, sumDepth += Depth - d;
    }
    SCOPED_TRACE(std::string(c.what) + ": " + std::to_string(pushed) + " moves arrived as " +
                 std::to_string(delivered) + " messages");
    // Fewer messages than a third of the moves shows moves were merged while they waited.
    EXPECT_LT(delivered, pushed / 3) << "the moves were merged";
    if (c.button == SDL_BUTTON_LEFT) {
      // Each message turns by its distance from the last: the turns add up to the whole
      // travel, halved (exact in float for half pixels).
      EXPECT_EQ(YRot, static_cast<float>(x - 400) / 2);
      EXPECT_EQ(XRot, static_cast<float>(y - 300) / 2);
      EXPECT_EQ(YRot, static_cast<float>(sumY));
      EXPECT_EQ(XRot, static_cast<float>(sumX));
    } else {
      // Depth moves by a tenth of the vertical travel times the speed, against it: ending at y 350
      // with speed 2 gives -10.
      EXPECT_NEAR(Depth, -(y - 300) / 10.0 * c.speed, 1e-3);
      EXPECT_NEAR(Depth, sumDepth, 1e-3);
      EXPECT_EQ(XRot, 0.0f);
    }
    // The button goes up and the queue drains before the next case resets the view.
    velvik_test::PushButton(SDL_MOUSEBUTTONUP, c.button, x, y);
    Drain();
  }
}

TEST_F(PumpTest, AfterAStormOfInputEveryKeyAndButtonIsAsItPhysicallyIs) {
  velvik_test::InputStorm storm;
  // Set so the final check shows that a key release during the storm cleared it.
  MouseFree = true;
  // 12,000 events, more than the queue holds, a frame taken now and then.
  for (int round = 0; round < 6; ++round) {
    // Six rounds of 2000 events with 40 frames each push 12,000 events while only 240 are taken.
    storm.Push(2000);
    for (int frame = 0; frame < 40; ++frame) SetGLMsg();
  }
  // One message per frame, so needing more than 8192 frames means the queue was that full; 30000
  // bounds the wait.
  EXPECT_GT(FramesUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); }, 30000), 8192)
      << "the storm filled the queue";
  for (std::size_t k = 0; k < velvik_test::InputStorm::kKeyCount; ++k)
    EXPECT_EQ(SetKey[velvik_test::InputStorm::kKeys[k].vk], storm.keys[k] ? LongTrue : LongFalse)
        << SDL_GetKeyName(velvik_test::InputStorm::kKeys[k].sym);
  EXPECT_EQ(LeftMouseDown, storm.buttons[0]);
  EXPECT_EQ(RightMouseDown, storm.buttons[1]);
  EXPECT_FALSE(MouseFree) << "keys were released during the storm";

  // Releasing what is still held clears it, as the user's hands would.
  for (std::size_t k = 0; k < velvik_test::InputStorm::kKeyCount; ++k)
    if (storm.keys[k]) PushKey(SDL_KEYUP, velvik_test::InputStorm::kKeys[k].sym);
  Drain();
  for (std::size_t k = 0; k < velvik_test::InputStorm::kKeyCount; ++k)
    EXPECT_EQ(SetKey[velvik_test::InputStorm::kKeys[k].vk], LongFalse);
}

}  // namespace
