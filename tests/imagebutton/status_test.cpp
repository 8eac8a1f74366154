// The main window's status bar: created by CreateOGLWindow when ShowStatusBar is set,
// along the bottom of the client area, with its parts and texts painted onto the screen.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user32/window_object.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

// The settings an application makes before creating its window.
class StatusBarSettings : public ::testing::Environment {
 public:
  void SetUp() override {
    ShowStatusBar = true;
    MaxStatusItem = 3;
    StatusItem[1] = 200;
    StatusItem[2] = 500;
    StatusItem[3] = -1;
  }
};
const auto* const kSettings = ::testing::AddGlobalTestEnvironment(new StatusBarSettings);

std::vector<int> Parts(HWND bar) {
  std::vector<int> edges(static_cast<std::size_t>(SendMessageA(bar, SB_GETPARTS, 0, 0)));
  SendMessageA(bar, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  return edges;
}

std::string Text(HWND bar, int part) {
  std::string s(static_cast<std::size_t>(LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, part, 0))), '\0');
  SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(s.data()));
  return s;
}

class StatusBarTest : public velvik_test::GLTest {};

TEST_F(StatusBarTest, CreatedAlongTheBottomWithItsParts) {
  ASSERT_NE(HStatus, nullptr);
  EXPECT_EQ(AWnd, HStatus);
  EXPECT_STREQ(FileName, "Percorso file");
  EXPECT_EQ(GetDlgCtrlID(HStatus), STATUSBAR_ID);
  EXPECT_EQ(GetParent(HStatus), HWindow);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(HStatus, GWL_STYLE)), WS_CHILD | WS_VISIBLE);
  RECT client, bar;
  GetClientRect(HWindow, &client);
  GetWindowRect(HStatus, &bar);
  POINT p = {bar.left, bar.top};
  ScreenToClient(HWindow, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y + (bar.bottom - bar.top), client.bottom);
  EXPECT_EQ(bar.right - bar.left, client.right);
  EXPECT_EQ(Parts(HStatus), (std::vector<int>{200, 500, -1}));
  EXPECT_EQ(Text(HStatus, 0), "Percorso file");
  EXPECT_EQ(Text(HStatus, 1), "");
}

TEST_F(StatusBarTest, PartCountsOutsideTheTablesAreClamped) {
  struct Case {
    std::int32_t max;
    std::size_t parts;  // as the bar reports them
  } cases[] = {{25, 20}, {20, 20}, {0, 1}, {-4, 1}};
  for (int i = 1; i <= 20; ++i) StatusItem[i] = 30 * i;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    Edges = {};
    MaxStatusItem = c.max;
    const HWND bar = CreateStatusBar(HWindow);
    ASSERT_NE(bar, nullptr);
    const std::vector<int> parts = Parts(bar);
    EXPECT_EQ(parts.size(), c.parts);
    if (c.parts == 20) {
      for (int i = 1; i <= 20; ++i) EXPECT_EQ(parts[i - 1], 30 * i);
    }
    // With no parts given the bar keeps its single part and shows its text.
    EXPECT_EQ(Text(bar, 0), "Percorso file");
    DestroyWindow(bar);
  }
  MaxStatusItem = 3;
}

// Dark pixels (text) of the back buffer in client columns [left, right) of the status bar.
int DarkPixels(int left, int right) {
  RECT bar;
  GetClientRect(HStatus, &bar);
  const std::vector<std::uint8_t> px = velvik_test::ReadPixels(left, 0, right - left, bar.bottom);
  int dark = 0;
  for (std::size_t i = 0; i < px.size(); i += 4)
    if (px[i] < 80 && px[i + 1] < 80 && px[i + 2] < 80) ++dark;
  return dark;
}

TEST_F(StatusBarTest, TextsReachTheScreenInTheirParts) {
  auto frame = [] {
    UpdateWindow(HStatus);
    glClearColor(0, 0, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    platform::ComposeChildWindows(platform::FindWindow(HWindow));
  };
  ASSERT_TRUE(SendMessageA(HStatus, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("")));
  frame();
  const int first = DarkPixels(0, 200);
  EXPECT_GT(first, 40);               // "Percorso file"
  EXPECT_EQ(DarkPixels(204, 496), 0);  // the second part is empty
  // The bar's face covers the GL picture across its whole width.
  const std::vector<std::uint8_t> corner = velvik_test::ReadPixels(700, 10, 1, 1);
  EXPECT_GT(corner[0], 200);

  ASSERT_TRUE(SendMessageA(HStatus, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("Secondo pezzo")));
  frame();
  EXPECT_GT(DarkPixels(204, 496), 40);
  EXPECT_EQ(DarkPixels(0, 200), first);
  EXPECT_FALSE(SendMessageA(HStatus, SB_SETTEXTA, 3, reinterpret_cast<LPARAM>("x")));  // no fourth part
}

}  // namespace
