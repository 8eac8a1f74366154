// Image buttons and the status bar in a real X server: real pointer input through the
// SDL event path (xdotool), and what the screen shows after the buffer swap.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>
#include <thread>

#include "tests/imagebutton/button_fixture.h"
#include "tests/imagebutton/x_screen.h"

using namespace velvik;
using namespace ib_test;

namespace {

class StatusBarSettings : public ::testing::Environment {
 public:
  void SetUp() override {
    ShowStatusBar = true;
    MaxStatusItem = 2;
    StatusItem[1] = 300;
    StatusItem[2] = -1;
  }
};
const auto* const kSettings = ::testing::AddGlobalTestEnvironment(new StatusBarSettings);

class RealPointerTest : public ButtonTest {
 protected:
  static void Xdo(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

  // One frame of the application: clear, one message, swap.
  static void Frame() {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SetGLMsg();
    SwapBuffers(DCWindow);
  }

  // Runs frames until `done` holds or two seconds pass.
  template <class F>
  static bool FramesUntil(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Runs frames until the queue is empty.
  static void Settle() {
    MSG m;
    FramesUntil([&] { return !PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE); });
  }

  // Where the X server has the pointer.
  static std::pair<int, int> PointerAt() {
    int x = -1, y = -1;
    if (FILE* f = popen("xdotool getmouselocation", "r")) {
      if (std::fscanf(f, "x:%d y:%d", &x, &y) != 2) x = y = -1;
      pclose(f);
    }
    return {x, y};
  }

  // Moves the real pointer to a point of `wnd`'s client area.
  static void PointerTo(HWND wnd, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(wnd, &p);
    // mousemove --sync waits for the pointer to move: not when it is there already.
    if (PointerAt() != std::make_pair(static_cast<int>(p.x), static_cast<int>(p.y)))
      Xdo("mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y));
  }

  void SetUp() override {
    ButtonTest::SetUp();
    PointerTo(HWindow, 600, 300);
    Settle();
  }
  void TearDown() override {
    Xdo("mouseup 1");
    Settle();
    ButtonTest::TearDown();
  }
};

TEST_F(RealPointerTest, HoverPressLeaveComeBackAndClick) {
  Pictures("NHP");
  const HWND b = Button(150, 150, 321);
  ASSERT_NE(b, nullptr);
  Settle();
  auto state = [b](std::uintptr_t s) { return [b, s] { return ButtonState(b) == s; }; };

  PointerTo(b, 30, 20);
  EXPECT_TRUE(FramesUntil(state(BUTTON_HOVER)));
  EXPECT_EQ(GetCapture(), b);
  PointerTo(b, 3, 3);  // the cut-away corner: outside the shape
  EXPECT_TRUE(FramesUntil(state(BUTTON_NORMAL)));
  PointerTo(b, 30, 20);
  EXPECT_TRUE(FramesUntil(state(BUTTON_HOVER)));

  Xdo("mousedown 1");
  EXPECT_TRUE(FramesUntil(state(BUTTON_PRESSED)));
  PointerTo(HWindow, 600, 300);  // leave with the button held: the press is cancelled
  EXPECT_TRUE(FramesUntil(state(BUTTON_NORMAL)));
  EXPECT_EQ(GetCapture(), nullptr);
  PointerTo(b, 25, 25);  // come back still holding it: pressed again
  EXPECT_TRUE(FramesUntil(state(BUTTON_PRESSED)));
  Xdo("mouseup 1");
  EXPECT_TRUE(FramesUntil(state(BUTTON_NORMAL)));
  Settle();
  EXPECT_EQ(Commands(), std::vector<WPARAM>{321});

  // Press, leave and release outside: nothing is posted.
  Commands().clear();
  PointerTo(b, 30, 20);
  Xdo("mousedown 1");
  EXPECT_TRUE(FramesUntil(state(BUTTON_PRESSED)));
  PointerTo(HWindow, 600, 300);
  EXPECT_TRUE(FramesUntil(state(BUTTON_NORMAL)));
  Xdo("mouseup 1");
  Settle();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(RealPointerTest, AButtonWithoutRegionPostsOnPressAndRelease) {
  Pictures("");
  const HWND b = Button(300, 300, 77, 30, 20);
  ASSERT_NE(b, nullptr);
  Settle();
  PointerTo(b, 10, 10);
  Xdo("click 1");
  Settle();
  EXPECT_EQ(Commands(), std::vector<WPARAM>{77});
}

// The screen's pixels over a rectangle, read from the X server.
struct Screen {
  int x0, y0, w;
  std::vector<std::uint32_t> px;
  Screen(int x, int y, int width, int height) : x0(x), y0(y), w(width), px(GrabScreen(x, y, width, height)) {}
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y - y0) * w + (x - x0)]; }
};

TEST_F(RealPointerTest, TheScreenShowsTheStatusBarTextAndTheShapedButton) {
  Pictures("NHP");
  const HWND b = Button(150, 150, 5);
  ASSERT_NE(b, nullptr);
  Settle();
  for (int i = 0; i < 3; ++i) Frame();

  POINT bar = {0, 0}, button = {0, 0};
  ClientToScreen(HStatus, &bar);
  ClientToScreen(b, &button);
  RECT client;
  GetClientRect(HWindow, &client);
  POINT origin = {0, 0};
  ClientToScreen(HWindow, &origin);
  Screen shot(origin.x, origin.y, client.right, client.bottom);
  ASSERT_FALSE(shot.px.empty());

  // "Percorso file" in the first part: dark glyph pixels on the light face; none in the
  // empty second part.
  int dark = 0, darkSecond = 0, face = 0;
  RECT barClient;
  GetClientRect(HStatus, &barClient);
  for (int y = bar.y; y < bar.y + barClient.bottom; ++y)
    for (int x = bar.x; x < bar.x + client.right; ++x) {
      const std::uint32_t c = shot.At(x, y);
      const bool isDark = ((c >> 16) & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
      if (isDark && x - bar.x < 300) ++dark;
      if (isDark && x - bar.x > 304) ++darkSecond;
      face += c == 0xF0F0F0;
    }
  EXPECT_GT(dark, 40);
  EXPECT_EQ(darkSecond, 0);
  EXPECT_GT(face, client.right * 10);
  // The GL picture above the bar is untouched.
  EXPECT_EQ(shot.At(origin.x + 600, bar.y - 1), 0x0000FFu);

  // The button in its shape over the GL picture.
  EXPECT_EQ(shot.At(button.x + 30, button.y + 20), kNormal);
  EXPECT_EQ(shot.At(button.x + 2, button.y + 2), 0x0000FFu);
}

}  // namespace
