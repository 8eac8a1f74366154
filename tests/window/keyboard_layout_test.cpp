// Letters follow the keyboard layout in force, as in Win32: the key that types "a" is
// SetGLKey('A') whatever its place, also after the layout is switched while the program
// runs (a keyboard group switch, which SDL does not follow); keys of another script keep
// their places' codes; the number row gives digits; Caps Lock and Num Lock locked before the
// program started are toggled for it (GetKeyState) from the start. Real keys on an X server
// of the test's own, whose keymap the test sets (setxkbmap), read through the framework's
// key table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/x_input.h"
#include "velvik/velvik.h"
// Xlib's macros come after everything that could trip over them.
#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

PrivateDesktop* desktop = nullptr;

// Keycodes of an evdev keyboard: the keys labelled Q, A, M, [, comma and 1 on a US one.
constexpr unsigned kQ = 24, kA = 38, kSemicolon = 47, kM = 58, kBracket = 34, kOne = 10;

class KeyboardLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    velvik::OGLWindowSetting(1, "", 1, "");
    velvik::CreateOGLWindow("layout", 320, 240, 32, false);
  }

  void SetUp() override {
    ASSERT_TRUE(velvik::Active);
    x = std::make_unique<XSession>(desktop->display());
    const std::optional<WindowInfo> w = x->WaitClient("layout");
    ASSERT_TRUE(w);
    x->Focus(w->id);
  }

  void Layouts(const char* layouts) {
    const std::string command = "setxkbmap -display " + desktop->display() + " -layout " + layouts;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    x->LockGroup(0);
    Pump();  // the keymap's change reaches the program
  }

  static void Pump() {
    for (int i = 0; i < 30; ++i) {
      velvik::SetGLMsg();
      Sleep(10ms);
    }
  }

  // Presses the key at `keycode` and tells which virtual-key code went down (0: none seen),
  // then releases it and checks that the code went up again.
  int CodeOf(unsigned keycode) {
    for (int vk = 0; vk < 256; ++vk) seenBefore[vk] = velvik::SetKey[vk] != 0;
    x->KeyAt(keycode, true);
    int down = 0;
    velvik_test::PumpUntil([&] {
      for (int vk = 1; vk < 256; ++vk)
        if (velvik::SetKey[vk] && !seenBefore[vk]) down = vk;
      return down != 0;
    });
    x->KeyAt(keycode, false);
    if (down) {
      EXPECT_TRUE(velvik_test::PumpUntil([&] { return velvik::SetKey[down] == 0; })) << "stays down: " << down;
    }
    return down;
  }

  std::unique_ptr<XSession> x;
  bool seenBefore[256] = {};
};

// Evdev keycodes of Caps Lock and Num Lock.
constexpr unsigned kCapsLock = 66, kNumLock = 77;

TEST_F(KeyboardLayout, LockKeysLockedBeforeTheProgramStartedAreToggledForItFromTheStart) {
  // main() locked both before the program's window was made; no key message has come since.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 0x8000, 0) << "toggled, not down";
  // Pressed now, Caps Lock unlocks: the toggle goes off.
  EXPECT_EQ(CodeOf(kCapsLock), VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(KeyboardLayout, LettersFollowTheGroupInForceAlsoAfterASwitchWhileRunning) {
  Layouts("us,fr");
  struct Case {
    unsigned group, keycode;
    int vk;
  };
  const Case cases[] = {
      // US: each key its label.
      {0, kQ, 'Q'}, {0, kA, 'A'}, {0, kM, 'M'}, {0, kOne, '1'},
      // Switched to French (AZERTY) while running: the key that types "a" is A, and so on;
      // the number row still gives digits, as Win32's French layout has it.
      {1, kQ, 'A'}, {1, kA, 'Q'}, {1, kSemicolon, 'M'}, {1, kM, VK_OEM_COMMA}, {1, kOne, '1'},
      // And back.
      {0, kQ, 'Q'}, {0, kSemicolon, VK_OEM_1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "group " << c.group << ", keycode " << c.keycode);
    x->LockGroup(c.group);
    EXPECT_EQ(CodeOf(c.keycode), c.vk);
  }
}

TEST_F(KeyboardLayout, AKeyHeldAcrossASwitchGoesUpWithTheCodeItWentDownWith) {
  Layouts("us,fr");
  x->KeyAt(kQ, true);
  ASSERT_TRUE(velvik_test::PumpUntil([] { return velvik::SetGLKey('Q'); }));
  x->LockGroup(1);
  x->KeyAt(kQ, false);
  EXPECT_TRUE(velvik_test::PumpUntil([] { return !velvik::SetGLKey('Q'); })) << "Q stays down";
  EXPECT_FALSE(velvik::SetGLKey('A'));
  x->LockGroup(0);
}

TEST_F(KeyboardLayout, KeysOfAnotherScriptKeepTheCodesOfTheirPlaces) {
  Layouts("us,ru");
  x->LockGroup(1);
  EXPECT_EQ(CodeOf(kQ), 'Q');
  EXPECT_EQ(CodeOf(kA), 'A');
  EXPECT_EQ(CodeOf(kBracket), VK_OEM_4);
  EXPECT_EQ(CodeOf(kOne), '1');
  x->LockGroup(0);
}

}  // namespace

// With Num Lock off the keypad gives the navigation keys printed on it, as Windows maps
// them (5 is VK_CLEAR); with it on, the VK_NUMPAD codes. Num Lock's own press toggles the
// low bit of GetKeyState. The <> key of ISO keyboards is VK_OEM_102.
TEST_F(KeyboardLayout, TheKeypadFollowsNumLockAndTheIsoKeyIsOem102) {
  Layouts("us");
  constexpr unsigned kLessGreater = 94;
  struct Pad {
    unsigned keycode;
    int on, off;
  };
  const Pad pads[] = {{79, VK_NUMPAD7, VK_HOME}, {80, VK_NUMPAD8, VK_UP},    {81, VK_NUMPAD9, VK_PRIOR},
                      {83, VK_NUMPAD4, VK_LEFT}, {84, VK_NUMPAD5, VK_CLEAR}, {85, VK_NUMPAD6, VK_RIGHT},
                      {87, VK_NUMPAD1, VK_END},  {88, VK_NUMPAD2, VK_DOWN},  {89, VK_NUMPAD3, VK_NEXT},
                      {90, VK_NUMPAD0, VK_INSERT}, {91, VK_DECIMAL, VK_DELETE}};
  bool on = CodeOf(pads[0].keycode) == VK_NUMPAD7;  // whichever state the server starts in
  for (int pass = 0; pass < 2; ++pass) {
    for (const Pad& p : pads) EXPECT_EQ(CodeOf(p.keycode), on ? p.on : p.off) << p.keycode << (on ? " on" : " off");
    const SHORT toggle = GetKeyState(VK_NUMLOCK) & 1;
    EXPECT_EQ(CodeOf(kNumLock), VK_NUMLOCK);
    EXPECT_NE(GetKeyState(VK_NUMLOCK) & 1, toggle) << "Num Lock's press toggles its state";
    on = !on;
  }
  EXPECT_EQ(CodeOf(kLessGreater), VK_OEM_102);
}

// The program talks to an X server of its own, started before anything opens a display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  PrivateDesktop own(DesktopOptions(800, 600));
  if (own.display().empty()) {
    std::fprintf(stderr, "no X server: %s\n", own.error().c_str());
    return 1;
  }
  desktop = &own;
  {
    // Caps Lock and Num Lock locked on the keyboard before the program starts.
    XSession x(own.display());
    for (const unsigned key : {kCapsLock, kNumLock}) {
      x.KeyAt(key, true);
      x.KeyAt(key, false);
    }
  }
  setenv("DISPLAY", own.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("VELVIK_XVFB_DISPLAY_FILE");
  const int status = RUN_ALL_TESTS();
  velvik::DeleteOGLWindow();
  return status;
}
