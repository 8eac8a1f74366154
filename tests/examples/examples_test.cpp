// The examples as built in this tree, each run in the shared Xvfb from a working folder of
// its own (so they must find their pictures beside themselves) and judged from the screen:
// the cube turns, is textured and lit, and shows its 2D line and 3D word; the fountain
// throws moving sparks above its nozzle; the view turns and moves after real drags and a
// mode key, and stays still without input. Each ends by itself after the frames it is given.
// With VELVIK_E2E_WINE_RUN set, the examples are the Windows build's, run under Wine and judged
// the same way.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;
namespace fs = std::filesystem;

namespace {

// The command that runs an example: the Windows build's under Wine when VELVIK_E2E_WINE_RUN
// is set, with the same arguments.
std::vector<std::string> Program(const std::string& name, std::vector<std::string> args = {}) {
  const char* dir = std::getenv("VELVIK_EXAMPLES_DIR");
  const char* wine = std::getenv("VELVIK_E2E_WINE_RUN");
  std::vector<std::string> command = {(fs::path(dir ? dir : ".") / (wine ? name + ".exe" : name)).string()};
  if (wine) command.insert(command.begin(), wine);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

// A fresh, empty working folder for one run: the program's pictures are not in it.
std::string WorkDir(const std::string& name) {
  const char* base = std::getenv("VELVIK_TEST_DATA");
  const fs::path dir = fs::path(base ? base : "/tmp") / "examples" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

struct Rect {
  int x0, y0, x1, y1;  // window pixels, x1 and y1 exclusive
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

using Pixel = std::tuple<int, int, int>;
Pixel At(const Shot& s, int x, int y) {
  const std::uint8_t* p = s.at(x, y);
  return {p[0], p[1], p[2]};
}

// Pixels of `r` for which `keep` holds.
int Count(const Shot& s, const Rect& r, const std::function<bool(int, int, int)>& keep) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const auto [red, green, blue] = At(s, x, y);
      n += keep(red, green, blue) ? 1 : 0;
    }
  return n;
}

// Distinct colours among the pixels of `r` for which `keep` holds.
std::size_t Colours(const Shot& s, const Rect& r, const std::function<bool(int, int, int)>& keep) {
  std::set<Pixel> seen;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const Pixel p = At(s, x, y);
      if (keep(std::get<0>(p), std::get<1>(p), std::get<2>(p))) seen.insert(p);
    }
  return seen.size();
}

// Pixels of `r` that differ between two pictures by more than `by` in some channel.
int Changed(const Shot& a, const Shot& b, const Rect& r, int by = 24) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
      n += std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > by ? 1 : 0;
    }
  return n;
}

// The examples run as a user runs them: the tests' environment keeps Mesa's llvmpipe to the
// calling thread, which draws the fountain's 800 separately blended particles at a few
// frames a second; let it use its own threads again.
void AsAUserRunsThem() { unsetenv("LP_NUM_THREADS"); }

// One example running in its own folder, its window found and given the keyboard focus.
struct Example {
  XSession& x;
  DemoProcess process;
  std::optional<WindowInfo> window;

  Example(XSession& session, const std::string& program, const std::string& title)
      : x(session),
        process((AsAUserRunsThem(), Program(program)), WorkDir(program),
                session.display_name()),
        window(session.WaitWindow(title)) {
    if (window) x.Focus(window->id);
  }
  Shot Grab() { return x.Grab(window->x, window->y, window->width, window->height); }
  // Waits (up to a minute) for a picture of the window for which `holds` is true, and
  // returns it; on a timeout the test fails saying what it waited for and what it saw.
  Shot WaitPicture(const char* what, const std::function<bool(const Shot&, std::string&)>& holds) {
    Shot shot;
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          shot = Grab();
          return holds(shot, seen);
        },
        60s, what, ScreenAndLog(x, &process), 100ms));
    return shot;
  }
  // Waits for a picture that stays the same for 300 ms (the scene drawn and at rest) and
  // for which `holds` is true.
  Shot WaitStill(const char* what, const std::function<bool(const Shot&, std::string&)>& holds) {
    std::optional<Shot> last;
    return WaitPicture(what, [&](const Shot& now, std::string& seen) {
      const bool still = last && Changed(*last, now, {0, 0, now.width, now.height}, 0) == 0;
      last = now;
      if (!still) {
        seen = "the picture still changing";
        return false;
      }
      return holds(now, seen);
    });
  }
  // Escape ends the program; it must end cleanly.
  void End() {
    x.Tap("Escape");
    const std::optional<int> code = process.WaitExit(30s);
    ASSERT_TRUE(code) << "it did not end";
    EXPECT_EQ(*code, 0) << process.Log();
  }
};

// ---- the lit, textured, turning cube (640 x 480, no window frame in this Xvfb) ----

const Rect kOverlayLine = {20, 35, 400, 75};  // "luce accesa  angolo ..." in grey
const Rect kBox = {200, 70, 440, 310};        // where the box turns
const Rect kWord = {190, 345, 450, 385};      // the lower part of the word "Velvik"

bool OverlayGrey(int r, int g, int b) { return std::abs(r - 204) <= 3 && std::abs(g - 204) <= 3 && std::abs(b - 204) <= 3; }
// The word's colour (1, 0.75, 0.15), lit or not: blue well under a third of red. The box's
// wood has blue at about 0.4 of red.
bool WordYellow(int r, int g, int b) { return r > 120 && g * 2 > r && b * 10 < r * 3; }
bool NotBackground(int r, int g, int b) { return r + g + b > 3 * 40; }

TEST(ExampleCube, TurnsLitAndTexturedWithTextIn2DAnd3D) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "no X display";
  Example cube(x, "velvik-cube", "Velvik: cubo illuminato");
  ASSERT_TRUE(cube.window) << cube.process.Log();
  ASSERT_EQ(cube.window->width, 640);
  // Drawn: the 2D line in the upper-left corner in the overlay's grey; the box textured (the
  // crate's picture gives it hundreds of colours); the 3D word there, and lit (its faces
  // and sides catch the light in many shades).
  const Shot lit = cube.WaitPicture("the line, the textured box and the lit word", [](const Shot& s, std::string& seen) {
    const int line = Count(s, kOverlayLine, OverlayGrey), word = Count(s, kWord, WordYellow);
    const std::size_t box = Colours(s, kBox, NotBackground), shades = Colours(s, kWord, WordYellow);
    seen = std::to_string(line) + " grey line pixels, " + std::to_string(box) + " box colours, " +
           std::to_string(word) + " word pixels in " + std::to_string(shades) + " shades";
    return line > 300 && box > 300 && word > 1500 && shades > 6;
  });
  // The grey is nowhere but in the line.
  EXPECT_LT(Count(lit, {0, 0, 640, 480}, OverlayGrey) - Count(lit, kOverlayLine, OverlayGrey), 20);
  // The box turns: much of it changes.
  cube.WaitPicture("the box to turn", [&](const Shot& s, std::string& seen) {
    const int changed = Changed(lit, s, kBox);
    seen = std::to_string(changed) + " box pixels changed";
    return changed > 3000;
  });

  // L puts the light out: the word shows the one colour it was given, as glColor set it.
  x.Tap("l");
  const Shot unlit = cube.WaitPicture("the word in its one colour, unlit", [](const Shot& s, std::string& seen) {
    const int word = Count(s, kWord, WordYellow);
    const std::size_t shades = Colours(s, kWord, WordYellow);
    const int exact = Count(s, kWord, [](int r, int g, int b) { return r == 255 && g == 191 && b == 38; });
    seen = std::to_string(word) + " word pixels in " + std::to_string(shades) + " shades, " + std::to_string(exact) +
           " of them (255, 191, 38)";
    return word > 1500 && shades <= 2 && exact > 1500;
  });
  // Unlit, the box still shows its picture.
  EXPECT_GT(Colours(unlit, kBox, NotBackground), 300u);
  cube.End();
}

// ---- the fountain (640 x 480): the nozzle is at about (320, 355) ----

const Rect kAboveNozzle = {200, 110, 440, 340};
const Rect kFarCorner = {0, 0, 160, 100};
bool Bright(int r, int g, int b) { return std::max({r, g, b}) > 170; }

TEST(ExampleFountain, ThrowsMovingSparksAboveItsNozzle) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "no X display";
  Example fountain(x, "velvik-fountain", "Velvik: fontana di scintille");
  ASSERT_TRUE(fountain.window) << fountain.process.Log();
  // Bright sparks above the nozzle, of more than one colour: gold ones (blue low) and
  // ice-blue ones (blue high).
  const Shot a = fountain.WaitPicture("bright gold and ice-blue sparks above the nozzle", [](const Shot& s,
                                                                                           std::string& seen) {
    const int bright = Count(s, kAboveNozzle, Bright);
    const int gold = Count(s, kAboveNozzle, [](int r, int g, int bl) { return r > 150 && g > 90 && bl * 2 < r; });
    const int ice = Count(s, kAboveNozzle, [](int r, int g, int bl) { return bl > 150 && bl > r + 30 && g > 90; });
    seen = std::to_string(bright) + " bright, " + std::to_string(gold) + " gold, " + std::to_string(ice) + " ice-blue";
    return bright > 400 && gold > 20 && ice > 20;
  });
  // None far off.
  EXPECT_EQ(Count(a, kFarCorner, Bright), 0);
  // Moving from one picture to the next.
  fountain.WaitPicture("the sparks to move", [&](const Shot& b, std::string& seen) {
    const int bright = Count(b, kAboveNozzle, Bright), changed = Changed(a, b, kAboveNozzle);
    seen = std::to_string(bright) + " bright, " + std::to_string(changed) + " changed";
    return bright > 400 && changed > 400;
  });
  fountain.End();
  // It found its sprite sheet beside itself, though its working folder holds nothing.
  EXPECT_EQ(fountain.process.Log().find("no sprite sheet"), std::string::npos) << fountain.process.Log();
}

// ---- the mouse-driven view (640 x 480): the overlay line is in the top 70 rows ----

const Rect kScene = {0, 70, 640, 480};

TEST(ExampleView, TurnsAndMovesWithRealDragsAndStaysStillWithout) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "no X display";
  Example view(x, "velvik-view", "Velvik: vista col mouse");
  ASSERT_TRUE(view.window) << view.process.Log();
  const int wx = view.window->x, wy = view.window->y;
  x.MovePointer(wx + 600, wy + 450);
  // The scene drawn (a picture of many colours, not a window's one background colour, which
  // Wine paints before the first frame) and at rest; then it stays so: a still scene can only
  // be told by watching it for a while.
  const Shot still = view.WaitStill("the scene drawn and at rest", [](const Shot& s, std::string& seen) {
    const std::size_t colours = Colours(s, kScene, NotBackground);
    seen = std::to_string(colours) + " colours in the scene";
    return colours > 20;
  });
  Sleep(300ms);
  EXPECT_EQ(Changed(still, view.Grab(), kScene, 0), 0) << "the scene moves without input";

  // A left drag of 100 pixels to the right turns the view by 50 degrees.
  x.Drag(1, wx + 320, wy + 300, wx + 420, wy + 300, 10);
  const Shot turned = view.WaitStill("the view turned by the drag", [&](const Shot& s, std::string& seen) {
    const int changed = Changed(still, s, kScene);
    seen = std::to_string(changed) + " scene pixels changed";
    return changed > 20000;
  });
  Sleep(300ms);
  EXPECT_EQ(Changed(turned, view.Grab(), kScene, 0), 0) << "the view drifts after the drag";

  // A right drag downwards brings the scene nearer.
  x.Drag(3, wx + 320, wy + 200, wx + 320, wy + 280, 8);
  const Shot nearer = view.WaitStill("the scene nearer after the drag", [&](const Shot& s, std::string& seen) {
    const int changed = Changed(turned, s, kScene);
    seen = std::to_string(changed) + " scene pixels changed";
    return changed > 20000;
  });

  // Key 1 applies the same turns as GL_MX: another picture again.
  x.Tap("1");
  view.WaitPicture("another picture after key 1", [&](const Shot& s, std::string& seen) {
    const int changed = Changed(nearer, s, kScene);
    seen = std::to_string(changed) + " scene pixels changed";
    return changed > 20000;
  });
  view.End();
}

// ---- every example ends by itself after the frames it is given ----

TEST(Examples, EndByThemselvesAfterTheirFrames) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "no X display";
  const std::pair<const char*, const char*> programs[] = {{"velvik-cube", "Velvik: cubo illuminato"},
                                                          {"velvik-fountain", "Velvik: fontana di scintille"},
                                                          {"velvik-view", "Velvik: vista col mouse"},
                                                          {"velvik-buttons", "Velvik: bottoni sagomati"}};
  for (const auto& [program, title] : programs) {
    SCOPED_TRACE(program);
    AsAUserRunsThem();
    DemoProcess run(Program(program, {"120"}), WorkDir(program), x.display_name());
    const std::optional<int> code = run.WaitExit(60s);
    ASSERT_TRUE(code) << "it did not end by itself";
    EXPECT_EQ(*code, 0) << run.Log();
    EXPECT_TRUE(x.WaitNoWindow(title, 1s));
  }
}

}  // namespace
