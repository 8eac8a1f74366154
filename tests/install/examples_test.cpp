// The example built against the installed framework (with find_package and with
// pkg-config) runs in the shared Xvfb: its window shows the GL triangle, the status bar and
// the shaped buttons, and Escape ends it cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

const char* const kTitle = "Velvik: bottoni sagomati";

std::vector<std::string> Programs() {
  std::vector<std::string> out;
  const char* list = std::getenv("VELVIK_EXAMPLE_PROGRAMS");
  std::stringstream in(list ? list : "");
  for (std::string p; std::getline(in, p, ':');)
    if (!p.empty()) out.push_back(p);
  return out;
}

int Distance(const std::uint8_t* p, int r, int g, int b) {
  return std::max({std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b)});
}

TEST(InstalledExample, RunsAndShowsItsTriangleAndShapedButtons) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "no X display";
  const std::vector<std::string> programs = Programs();
  ASSERT_EQ(programs.size(), 2u) << "one program built with find_package, one with pkg-config";
  const char* workdir = std::getenv("VELVIK_EXAMPLE_WORKDIR");
  ASSERT_NE(workdir, nullptr);
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    ASSERT_TRUE(std::filesystem::exists(program));
    DemoProcess run({program}, workdir, x.display_name());
    const std::optional<WindowInfo> w = x.WaitWindow(kTitle);
    ASSERT_TRUE(w) << run.Log();
    // The pointer rests on the triangle, away from the buttons, while some frames pass.
    x.MovePointer(w->x + w->width / 2, w->y + w->height / 2);
    // The triangle covers the middle of the window: not the dark blue background. The disc
    // button (64 x 64 at client (24, 24)) in its normal green, and its corner, outside the
    // disc, cut away by its region: the background shows, not the key colour. The diamond
    // button beside it, in its blue.
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          const Shot s = x.Grab(w->x, w->y, w->width, w->height);
          const int triangle = Distance(s.at(w->width / 2, w->height / 2), 13, 13, 31);
          const int disc = Distance(s.at(24 + 32, 24 + 32), 40, 150, 60);
          const int corner = Distance(s.at(24 + 2, 24 + 2), 13, 13, 31);
          const int diamond = Distance(s.at(104 + 32, 24 + 32), 60, 80, 200);
          seen = "the middle " + std::to_string(triangle) + " from the background, the disc " + std::to_string(disc) +
                 " from its green, its corner " + std::to_string(corner) + " from the background, the diamond " +
                 std::to_string(diamond) + " from its blue";
          return triangle > 60 && disc <= 8 && corner <= 8 && diamond <= 8;
        },
        60s, "the triangle and the shaped buttons drawn", ScreenAndLog(x, &run), 100ms));

    x.Tap("Escape");
    const std::optional<int> code = run.WaitExit(30s);
    ASSERT_TRUE(code) << "the example did not end";
    EXPECT_EQ(*code, 0) << run.Log();
  }
}

}  // namespace
