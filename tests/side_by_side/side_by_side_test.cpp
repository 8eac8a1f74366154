// The Linux build (our layer) and the Windows build (Win32 under Wine) draw the same
// picture of the scene: frame_dump of each build runs the demo's first frames with no
// input, and the two pictures are compared on the part of the frame both show (the client
// area of the Win32 window is smaller by its frame and title bar; both show the viewport's
// lower-left part). The overlay's text is compared on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/window_fixture.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // top row first
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
};

Picture ReadPpm(const std::string& path) {
  Picture p;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  if (!(in >> magic >> p.w >> p.h >> max) || magic != "P6" || max != 255) return {};
  in.get();
  p.rgb.resize(static_cast<std::size_t>(p.w) * p.h * 3);
  in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
  return in ? p : Picture{};
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Display() {
  std::ifstream in(Env("VELVIK_XVFB_DISPLAY_FILE"));
  std::string d;
  in >> d;
  return d;
}

// Runs one build's frame_dump for `frames` frames and reads its picture.
Picture Dump(bool windows, int frames) {
  static const std::string dir = velvik_test::ScratchDir();
  const std::string out = dir + (windows ? "/windows.ppm" : "/linux.ppm");
  const std::string demo = Env(windows ? "VELVIK_WINDOWS_DEMO_DIR" : "VELVIK_DEMO_DIR");
  std::string cmd = "cd '" + demo + "' && DISPLAY=" + Display() + " ";
  if (windows) cmd += "'" + Env("VELVIK_WINE_RUN") + "' '" + Env("VELVIK_WINDOWS_FRAME_DUMP") + "'";
  else cmd += "SDL_VIDEODRIVER=x11 '" + Env("VELVIK_FRAME_DUMP") + "'";
  cmd += " '" + out + "' " + std::to_string(frames) + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return ReadPpm(out);
}

struct Difference {
  int pixels = 0;    // pixels compared
  int differing = 0; // pixels with any channel apart
  int over8 = 0;     // pixels with a channel more than 8 apart
  int largest = 0;   // largest channel difference
};

// Compares the two pictures on the viewport's rows [top, bottom) and columns [left, right)
// (viewport pixels from its top-left corner), where both show them.
Difference Compare(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
  Difference d;
  const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
  // Both show the viewport's lower-left part: viewport row r is row r - (600 - height).
  for (int vy = std::max(top, 600 - h); vy < bottom; ++vy)
    for (int x = left; x < std::min(right, w); ++x) {
      const unsigned char* p = a.at(x, vy - (600 - a.h));
      const unsigned char* q = b.at(x, vy - (600 - b.h));
      int m = 0;
      for (int k = 0; k < 3; ++k) m = std::max(m, std::abs(p[k] - q[k]));
      ++d.pixels;
      d.differing += m > 0;
      d.over8 += m > 8;
      d.largest = std::max(d.largest, m);
    }
  return d;
}

std::string Describe(const Difference& d) {
  return std::to_string(d.differing) + " of " + std::to_string(d.pixels) + " pixels differ, " +
         std::to_string(d.over8) + " by more than 8, largest difference " + std::to_string(d.largest);
}

// The overlay's text box in viewport pixels (as the end-to-end tests read it).
constexpr int kTextLeft = 0, kTextTop = 20, kTextRight = 260, kTextBottom = 75;

TEST(SideBySide, BothBuildsDrawTheSameScene) {
  for (int frames : {1, 60}) {
    SCOPED_TRACE("after " + std::to_string(frames) + " frames");
    const Picture linux = Dump(false, frames);
    const Picture windows = Dump(true, frames);
    ASSERT_EQ(linux.w, 800);
    ASSERT_EQ(linux.h, 600);
    // The same client area on both: the framework asks Win32 for the frame around it.
    ASSERT_EQ(windows.w, 800);
    ASSERT_EQ(windows.h, 600);

    // The scene below the overlay's text box, and beside it.
    Difference scene = Compare(linux, windows, 0, kTextBottom, 800, 600);
    const Difference beside = Compare(linux, windows, kTextRight, 0, 800, kTextBottom);
    scene.pixels += beside.pixels, scene.differing += beside.differing, scene.over8 += beside.over8;
    scene.largest = std::max(scene.largest, beside.largest);
    const Difference text = Compare(linux, windows, kTextLeft, kTextTop, kTextRight, kTextBottom);
    std::printf("after %d frames: scene: %s; overlay text: %s\n", frames, Describe(scene).c_str(),
                Describe(text).c_str());
    // Same textures, projection, lighting and buffer formats, same Mesa: the pictures agree
    // but for scattered one-step differences in single channels, and a few edge pixels. The
    // one-step differences arise inside Mesa: the walls' triangles reach it bit-identical
    // from both builds (compared in feedback mode), and the Linux picture is the same at
    // other sizes. The edge pixels lie on the outlines of shapes; the pipes differ most along
    // their rims, whose vertices come from sin and cos, and the last bits of those differ
    // between glibc and the C runtime the Windows build calls (Wine's, here).
    EXPECT_GT(scene.pixels, 400000);
    EXPECT_LT(scene.differing, scene.pixels / 50) << Describe(scene);
    EXPECT_LT(scene.over8, 50) << Describe(scene);
    // The overlay's text: the same face on both (Wine finds the same system font), its
    // glyphs tessellated by each platform's outline builder.
    EXPECT_LT(text.over8, text.pixels / 100) << Describe(text);
  }
}

}  // namespace
