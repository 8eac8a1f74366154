// The window procedure and the one-message-per-frame pump, driven through the real
// message queue and SDL's event path on the framework's main window.
#include <SDL.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

class PumpTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    Drain();
    for (int& k : SetKey) k = 0;
    MouseFree = false;
  }

  // Works off everything waiting, so each test starts from an empty queue.
  static void Drain() {
    for (int i = 0; i < 1000 && PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); ++i) SetGLMsg();
    ASSERT_FALSE(PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE)) << "queue did not drain";
  }

  static Uint32 WindowId() { return SDL_GetWindowID(SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : FirstWindow()); }

  static SDL_Window* FirstWindow() {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }

  // Pushes a key event into SDL's queue, as the video driver would.
  static void PushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e = {};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(FirstWindow());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  // Takes the next message the pump would see, without dispatching it.
  static MSG NextMessage() {
    MSG m = {};
    EXPECT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
    return m;
  }
};

TEST_F(PumpTest, EachCallHandlesExactlyOneMessageSoABurstTakesSeveralFrames) {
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
  Msg_ = {};
  Msg_.message = 0x7777;
  SetGLMsg();
  SetGLMsg();
  EXPECT_EQ(Msg_.message, 0x7777u);
}

TEST_F(PumpTest, KeysArriveThroughSdlWithVirtualKeyCodesWhateverTheCase) {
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
  } cases[] = {{SDLK_7, '7'}, {SDLK_F1, VK_F1}, {SDLK_F12, VK_F12}, {SDLK_LEFT, VK_LEFT},
               {SDLK_DOWN, VK_DOWN}, {SDLK_SPACE, VK_SPACE}, {SDLK_RETURN, VK_RETURN}, {SDLK_KP_1, VK_NUMPAD1}};
  for (const Case& c : cases) {
    PushKey(SDL_KEYDOWN, c.sym);
    const MSG m = NextMessage();
    EXPECT_EQ(m.message, WM_KEYDOWN) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(c.vk)) << SDL_GetKeyName(c.sym);
    SetGLMsg();
    EXPECT_EQ(SetKey[c.vk], LongTrue) << SDL_GetKeyName(c.sym);
    Drain();
    PushKey(SDL_KEYUP, c.sym);
    Drain();
    EXPECT_EQ(SetKey[c.vk], 0) << SDL_GetKeyName(c.sym);
  }
}

TEST_F(PumpTest, AltCombinationsAndF10AreSystemKeysAndLeaveTheKeyTableAlone) {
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
  SendMessageA(HWindow, WM_KEYUP, 'Q', 0);
  EXPECT_FALSE(MouseFree);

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
  SendMessageA(HWindow, WM_RBUTTONDOWN, 0, 0);
  SendMessageA(HWindow, WM_RBUTTONUP, 0, 0);
}

TEST_F(PumpTest, MouseButtonsCaptureTheMainWindowUntilRelease) {
  SendMessageA(HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
  EXPECT_EQ(GetCapture(), HWindow);
  EXPECT_TRUE(LeftMouseDown);
  EXPECT_EQ(SetMX, 30);
  EXPECT_EQ(SetMY, 40);
  SendMessageA(HWindow, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_FALSE(LeftMouseDown);

  SendMessageA(HWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6));
  EXPECT_EQ(GetCapture(), HWindow);
  EXPECT_TRUE(RightMouseDown);
  SendMessageA(HWindow, WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_FALSE(RightMouseDown);
}

TEST_F(PumpTest, PaintValidatesTheWindowSoNoSecondPaintIsQueued) {
  InvalidateRect(HWindow, nullptr, FALSE);
  MSG m = NextMessage();
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  SetGLMsg();
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(PumpTest, QuitMessageIsTakenAndDispatchedWithoutEffect) {
  PostQuitMessage(0);
  const bool before = Active;
  EXPECT_EQ(NextMessage().message, static_cast<UINT>(WM_QUIT));
  SetGLMsg();
  EXPECT_EQ(Msg_.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(Active, before);
  EXPECT_FALSE(PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE));
}

}  // namespace
