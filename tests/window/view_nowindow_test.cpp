// Mouse look before the main window exists: nothing to look with, so the cursor is neither
// read nor moved, even though no window has the focus either (both handles are 0).
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/support/window_fixture.h"
#include "velvik/window/state.h"
#include "velvik/window/view.h"

namespace {

using namespace velvik;

TEST(ViewWithoutWindowTest, MouseLookNeedsTheMainWindow) {
  velvik_test::UseTestDisplay();
  ASSERT_EQ(HWindow, static_cast<HWND>(0));
  ASSERT_TRUE(SetCursorPos(30, 40));  // brings the video system up, with no window
  ASSERT_EQ(GetForegroundWindow(), static_cast<HWND>(0));
  POINT before;
  ASSERT_TRUE(GetCursorPos(&before));

  MouseFree = true;
  MSpeed = 2;
  MPos = {-7, -7};
  ViewMouseMove(1, 2);
  EXPECT_EQ(MPos.x, -7);
  EXPECT_EQ(MPos.y, -7);
  POINT after;
  ASSERT_TRUE(GetCursorPos(&after));
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(XRot, 0.0f);
  EXPECT_EQ(YRot, 0.0f);
  EXPECT_EQ(SetOMX, 1);
  EXPECT_EQ(SetOMY, 2);
}

}  // namespace
