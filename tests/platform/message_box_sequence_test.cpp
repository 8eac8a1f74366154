// Many message boxes one after another, each answered with real keys as soon as it has
// the keyboard, on desktops of the test's own with and without a window manager: every
// box gives its own answer, and the program ends normally (SDL's wake-up message to a box
// destroyed a moment before must not end it with an X error).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

constexpr int kBoxes = 20;

TEST(MessageBoxSequence, EveryBoxIsAnsweredAndTheProgramEndsNormally) {
  const char* program = std::getenv("VELVIK_BOX_SEQUENCE");
  ASSERT_TRUE(program) << "VELVIK_BOX_SEQUENCE is not set";
  for (const char* wm : {"", "openbox"}) {
    SCOPED_TRACE(*wm ? wm : "no window manager");
    PrivateDesktop desktop(DesktopOptions(1024, 768, wm));
    ASSERT_FALSE(desktop.display().empty()) << desktop.error();
    XSession x(desktop.display());
    x.MovePointer(x.screen_width() - 3, x.screen_height() - 3);
    // A folder of its own for the program to run in.
    const std::string dir = ::testing::TempDir() + "velvik-box-sequence-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    DemoProcess boxes({program, std::to_string(kBoxes)}, dir, desktop.display());
    for (int i = 0; i < kBoxes; ++i) {
      const std::string title = "Box " + std::to_string(i);
      const std::optional<WindowInfo> box = x.WaitClient(title, 20s);
      ASSERT_TRUE(box) << title << " did not appear\n" << boxes.Log();
      ASSERT_TRUE(WaitFor([&] { return x.HasFocus(box->id); }, 10s, title + " to take the keyboard")) << boxes.Log();
      // Answered as a user does, a moment after reading it: the box is then waiting for
      // input, as when SDL's wake-up message can cross the box's destruction.
      Sleep(700ms);
      x.Tap(i % 2 ? "n" : "Return");
      ASSERT_TRUE(x.WaitNoWindow(title, 10s)) << title << " stayed\n" << boxes.Log();
    }
    const std::optional<int> status = boxes.WaitExit(20s);
    ASSERT_TRUE(status) << boxes.Log();
    EXPECT_EQ(*status, 0) << boxes.Log();
    const std::string log = boxes.Log();
    EXPECT_EQ(log.find("X Error"), std::string::npos) << log;
    for (int i = 0; i < kBoxes; ++i) {
      const std::string line = "box " + std::to_string(i) + ": " + std::to_string(i % 2 ? 7 : 1);  // IDNO, IDOK
      EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\n" << log;
    }
  }
}

}  // namespace
