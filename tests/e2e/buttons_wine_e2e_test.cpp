// The example with the status bar and the two shaped image buttons (velvik-buttons.exe),
// built for Windows and run under Wine in the shared Xvfb with real X input. What the
// buttons do is judged by the triangle they change and by the status bar's text, which
// status_probe.exe reads through the real Win32. How the child windows look is judged
// from the screen where Wine paints them: Wine 8 does not paint child windows over a
// window that draws with OpenGL, Wine 10 does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

using namespace velvik_e2e;
namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Velvik: bottoni sagomati";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// What the probes print, line by line, run under Wine in the test's prefix and display.
std::vector<std::string> ProbeLines(XSession& x, const std::string& probe) {
  const std::string cmd = "DISPLAY=" + x.display_name() + " '" + Env("VELVIK_E2E_WINE_RUN") + "' '" + probe + "' '" +
                          kTitle + "' 2>/dev/null";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    lines.push_back(s);
  }
  pclose(p);
  return lines;
}

// The client area in screen pixels, from the real Win32 (window_probe.exe).
std::optional<WindowInfo> ClientArea(XSession& x) {
  for (const std::string& line : ProbeLines(x, Env("VELVIK_E2E_WINDOW_PROBE"))) {
    std::istringstream in(line);
    std::string outer, client;
    long l, t, r, b, cx, cy, cw, ch;
    if (in >> outer >> l >> t >> r >> b >> client >> cx >> cy >> cw >> ch && client == "client") {
      WindowInfo w;
      w.name = kTitle;
      w.x = static_cast<int>(cx), w.y = static_cast<int>(cy);
      w.width = static_cast<int>(cw), w.height = static_cast<int>(ch);
      return w;
    }
  }
  return std::nullopt;
}

// The status bar's parts, part 0 first, from status_probe.exe; empty when it has none.
std::vector<std::string> StatusTexts(XSession& x) {
  std::vector<std::string> parts;
  for (const std::string& line : ProbeLines(x, Env("VELVIK_E2E_STATUS_PROBE"))) {
    const std::string head = "part " + std::to_string(parts.size()) + " ";
    if (line.rfind(head, 0) == 0) parts.push_back(line.substr(head.size()));
  }
  return parts;
}

// Waits (up to a minute) until the status bar's texts differ from `before`; gives the last
// texts read.
std::vector<std::string> StatusChange(XSession& x, const std::vector<std::string>& before) {
  std::vector<std::string> now = before;
  WaitUntil([&] { return (now = StatusTexts(x)) != before; }, 60s, 250ms);
  return now;
}

// The triangle's corner colours, in the order the colour button steps through them; the
// triangle shows colour i and i + 1 at two corners and white at the third.
struct Rgb {
  int r, g, b;
};
const Rgb kColours[3] = {{255, 153, 25}, {51, 204, 255}, {153, 255, 76}};

bool Near(const std::uint8_t* p, const Rgb& c, int tolerance) {
  return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

// Pixels of the shot close to colour c. Mixes of the three corners never come this close
// to a colour that is not one of them.
int CountNear(const Shot& s, const Rgb& c) {
  int n = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) n += Near(s.at(x, y), c, 24) ? 1 : 0;
  return n;
}

// Which of the three colours the triangle shows, as three flags.
std::vector<bool> ColoursShown(const Shot& s) {
  std::vector<bool> shown;
  for (const Rgb& c : kColours) shown.push_back(CountNear(s, c) > 100);
  return shown;
}
std::vector<bool> Pair(int first) {
  std::vector<bool> v(3, false);
  v[first % 3] = v[(first + 1) % 3] = true;
  return v;
}

// The angle, in degrees counter-clockwise on screen, of the triangle's corner in colour c
// around the client area's centre (where the triangle turns); nothing when it is not seen.
std::optional<double> CornerAngle(const Shot& s, const Rgb& c) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (Near(s.at(x, y), c, 24)) sx += x, sy += y, ++n;
  if (n < 20) return std::nullopt;
  return std::atan2(-(sy / n - s.height / 2.0), sx / n - s.width / 2.0) * 180.0 / M_PI;
}

// The way the triangle turns: +1 counter-clockwise, -1 clockwise, 0 when it cannot be told.
// Shots are taken one after another, a few frames apart at most, far less than half a
// turn: each step of at least 3 degrees from the last one counted goes by the sign of the
// smaller angle between them, and the steps must agree.
int TurnDirection(XSession& x, const WindowInfo& client, const Rgb& corner) {
  int ccw = 0, cw = 0;
  std::optional<double> last;
  for (int i = 0; i < 100 && ccw + cw < 8; ++i) {
    const std::optional<double> a = CornerAngle(x.Grab(client.x, client.y, client.width, client.height), corner);
    if (!a) continue;
    if (!last) last = a;
    const double d = std::remainder(*a - *last, 360.0);
    if (std::abs(d) < 3.0) continue;
    ++(d > 0 ? ccw : cw);
    last = a;
  }
  if (ccw >= 3 && cw == 0) return 1;
  if (cw >= 3 && ccw == 0) return -1;
  return 0;
}

// Wine's major version, from `wine --version` ("wine-10.0 (Debian ...)"); 0 if unknown.
int WineMajor() {
  int major = 0;
  if (FILE* p = popen("wine --version 2>/dev/null", "r")) {
    if (std::fscanf(p, "wine-%d", &major) != 1) major = 0;
    pclose(p);
  }
  return major;
}

// The buttons' pictures (the example's N and H files): the state's colour inside a white
// rim, key colour outside.
const Rgb kDiscNormal = {40, 150, 60}, kDiamondNormal = {60, 80, 200}, kDiamondHover = {84, 112, 255};
const Rgb kKey = {255, 0, 255};

// The status bar as the screen shows it: the rows at the client area's foot that are
// mostly light (a status bar's face), and how many of their pixels are dark (its text).
struct StatusPicture {
  int rows = 0, dark = 0;
  Shot shot;
};
StatusPicture StatusOnScreen(XSession& x, const WindowInfo& client) {
  StatusPicture s;
  const int band = std::min(40, client.height);
  s.shot = x.Grab(client.x, client.y + client.height - band, client.width, band);
  for (int y = band - 1; y >= 0; --y) {
    int light = 0, dark = 0;
    for (int px = 0; px < s.shot.width; ++px) {
      const std::uint8_t* p = s.shot.at(px, y);
      light += (p[0] > 200 && p[1] > 200 && p[2] > 200) ? 1 : 0;
      dark += (p[0] < 100 && p[1] < 100 && p[2] < 100) ? 1 : 0;
    }
    const bool face = light * 2 >= s.shot.width;
    // The face ends at the first mostly dark row above it: the GL picture.
    if (!face && s.rows > 0 && dark * 2 > s.shot.width) break;
    if (face) ++s.rows, s.dark += dark;  // text is thin: its rows are still mostly face
  }
  return s;
}

void Click(XSession& x, int sx, int sy) {
  x.MovePointer(sx, sy);
  Sleep(100ms);
  x.Button(1, true);
  Sleep(50ms);
  x.Button(1, false);
}

TEST(WineButtonsExample, ShapedButtonsAndStatusBarWorkThroughTheRealWin32) {
  XSession x;
  ASSERT_TRUE(x.ok()) << "no X display";
  const std::string program = Env("VELVIK_BUTTONS_EXE");
  ASSERT_TRUE(fs::exists(program)) << program;
  DemoProcess run({Env("VELVIK_E2E_WINE_RUN"), program}, fs::path(program).parent_path().string(), x.display_name());
  const std::optional<WindowInfo> w = x.WaitWindow(kTitle, 60s);
  ASSERT_TRUE(w) << run.Log();
  const std::optional<WindowInfo> client = ClientArea(x);
  ASSERT_TRUE(client) << "window_probe.exe found no window";
  ASSERT_GT(client->height, 100);
  // The buttons are 64 x 64 at client (24, 24) and (104, 24): a point of each, in screen pixels.
  const int disc = 24, diamond = 104;
  auto at = [&](int left, int dx, int dy) { return std::pair{client->x + left + dx, client->y + 24 + dy}; };
  // The client area: the triangle, and the blank areas of the buttons and the status bar,
  // none of which comes near the triangle's colours.
  auto triangle = [&] { return x.Grab(client->x, client->y, client->width, client->height); };

  // The pointer rests on the triangle while the first frames pass.
  x.MovePointer(client->x + client->width / 2, client->y + client->height / 2);
  const std::vector<std::string> start = {"Percorso file", "Clicca i bottoni"};
  ASSERT_TRUE(WaitFor(
      [&](std::string& seen) {
        const std::vector<std::string> texts = StatusTexts(x);
        for (const std::string& t : texts) seen += "\"" + t + "\" ";
        return texts == start && ColoursShown(triangle()) == Pair(0);
      },
      60s, "the status bar's first texts and the triangle in its first colours", ScreenAndLog(x, &run), 250ms));
  EXPECT_EQ(TurnDirection(x, *client, kColours[0]), 1) << "the triangle turns counter-clockwise";

  // How the child windows look, where Wine paints them.
  const bool painted = WineMajor() >= 10;
  auto pixel = [&](int left, int dx, int dy) {
    const auto [sx, sy] = at(left, dx, dy);
    return x.Grab(sx, sy, 1, 1);
  };
  StatusPicture status_before;
  if (painted) {
    // Each button shows its normal picture inside its shape; the corners of its square are
    // cut away by its region, so neither the key colour nor the button's colour shows there.
    for (const auto& [left, colour] : {std::pair{disc, kDiscNormal}, {diamond, kDiamondNormal}}) {
      EXPECT_TRUE(Near(pixel(left, 32, 32).at(0, 0), colour, 12)) << "button at " << left << " shows its picture";
      for (const auto& [dx, dy] : {std::pair{1, 1}, {62, 1}, {1, 62}, {62, 62}}) {
        const Shot corner = pixel(left, dx, dy);
        EXPECT_FALSE(Near(corner.at(0, 0), kKey, 40)) << "key colour at " << left << " + " << dx << "," << dy;
        EXPECT_FALSE(Near(corner.at(0, 0), colour, 40)) << "button colour at " << left << " + " << dx << "," << dy;
      }
    }
    // The status bar shows its face with its text on it.
    status_before = StatusOnScreen(x, *client);
    EXPECT_GE(status_before.rows, 10) << "no status bar face at the client area's foot";
    EXPECT_GT(status_before.dark, 20) << "no text on the status bar";
  } else {
    std::printf("Wine %d does not paint child windows over a GL window: their look is not judged.\n", WineMajor());
  }

  // Inside each button's square but outside its shape (the corners are keyed out by the
  // button's region), a click reaches the GL window beneath and changes nothing.
  for (const int b : {disc, diamond}) {
    for (const auto& [dx, dy] : {std::pair{2, 2}, {61, 2}, {2, 61}, {61, 61}}) {
      const auto [sx, sy] = at(b, dx, dy);
      Click(x, sx, sy);
    }
  }
  // Nothing to wait for: a change would show within this second (and the diamond's click
  // below would show a second step if a corner click had been taken for it).
  Sleep(1000ms);
  EXPECT_EQ(StatusTexts(x), start) << "a click outside a button's shape";
  EXPECT_EQ(ColoursShown(triangle()), Pair(0)) << "a click outside the diamond's shape";

  // Inside the diamond: the triangle's colours step once, and the status bar says so.
  {
    const auto [sx, sy] = at(diamond, 32, 32);
    Click(x, sx, sy);
  }
  const std::vector<std::string> coloured = StatusChange(x, start);
  // Messages are taken in order: a corner click taken for a button would show here as a
  // second step.
  EXPECT_EQ(coloured, (std::vector<std::string>{"Percorso file", "Colore 2 di 3"}));
  EXPECT_TRUE(WaitFor([&] { return ColoursShown(triangle()) == Pair(1); }, 30s,
                      "the triangle in its second colours", ScreenAndLog(x, &run)));
  if (painted) {
    // The pointer still rests on the diamond: it shows its hover picture, and the status
    // bar shows its new text.
    EXPECT_TRUE(WaitFor([&] { return Near(pixel(diamond, 32, 32).at(0, 0), kDiamondHover, 12); }, 30s,
                        "the diamond's hover picture", ScreenAndLog(x, &run)));
    const StatusPicture status_after = StatusOnScreen(x, *client);
    EXPECT_GE(status_after.rows, 10);
    EXPECT_TRUE(status_after.shot.rgb != status_before.shot.rgb) << "the status bar's picture did not change with its text";
  }

  // Inside the disc: the turn reverses.
  {
    const auto [sx, sy] = at(disc, 32, 32);
    Click(x, sx, sy);
  }
  const std::vector<std::string> reversed = StatusChange(x, coloured);
  EXPECT_EQ(reversed, (std::vector<std::string>{"Rotazione invertita (1)", "Colore 2 di 3"}));
  x.MovePointer(client->x + client->width / 2, client->y + client->height / 2);
  EXPECT_EQ(TurnDirection(x, *client, kColours[1]), -1) << "the triangle turns clockwise";
  EXPECT_EQ(ColoursShown(triangle()), Pair(1));

  // Escape ends it cleanly.
  x.Focus(w->id);
  x.Tap("Escape");
  const std::optional<int> code = run.WaitExit(60s);
  ASSERT_TRUE(code) << "the example did not end";
  EXPECT_EQ(*code, 0) << run.Log();
  EXPECT_TRUE(x.WaitNoWindow(kTitle, 5s));
}

}  // namespace
