// Programs written for Windows, built through Velvik::windows as such programs are, run in
// the tests' Xvfb: a WinMain program gets the command line as Windows quotes it, and class
// backgrounds that name a system colour ((HBRUSH)(COLOR_WINDOW + 1) and the classic
// (HBRUSH)COLOR_WINDOW + 1) paint that colour on the screen. With VELVIK_E2E_WINE_RUN set the
// programs are the Windows build's (mingw-w64's own WinMain entry), run under Wine: the same
// checks, with Wine's own system colours. Files named as Windows programs name them ("\\"
// between names, any case) are found, made and deleted as Windows does it. Classic OpenGL
// programs toggle full screen through ChangeDisplaySettings and back, and choose a
// multisampled pixel format through wglChoosePixelFormatARB.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/multisample_visuals.h"
#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

bool UnderWine() { return std::getenv("VELVIK_E2E_WINE_RUN") != nullptr; }

TEST(WinMainEntry, GetsTheCommandLineAsWindowsQuotesItAndItsResultEndsTheProgram) {
  const std::vector<std::string> args = {"one", "two words", "", "a\"b", "c\\\"d", "tail\\", "sp ace\\", "x\\\\y"};
  const std::vector<std::string> command = ProbeCommand("VELVIK_WINMAIN_REPORT", args);
  ASSERT_FALSE(command.empty()) << "VELVIK_WINMAIN_REPORT is not set";
  XSession x;
  ASSERT_TRUE(x.ok());
  DemoProcess program(command, ScratchDir("velvik-winmain"), x.display_name());
  const std::optional<int> status = program.WaitExit(120s);
  ASSERT_TRUE(status) << program.Log();
  EXPECT_EQ(*status, 42) << program.Log();
  // Started from a console, mingw-w64's entry passes SW_SHOWDEFAULT (no show command in the
  // start-up information); ours passes SW_SHOWNORMAL, as a program started from the desktop
  // gets it.
  const int show = UnderWine() ? 10 : 1;
  std::ostringstream expected;
  expected << "command line: [one \"two words\" \"\" a\\\"b c\\\\\\\"d tail\\ \"sp ace\\\\\" x\\\\y]\n"
           << "show: " << show << "\nprevious instance: none\ninstance: the module\n";
  EXPECT_NE(UnixLines(program.Log()).find(expected.str()), std::string::npos) << program.Log();
}

// What the probe printed of one of its windows.
struct Painted {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  unsigned rgb = 0;
};

std::vector<Painted> ParseWindows(const std::string& log) {
  std::vector<Painted> windows;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(" at ");
    if (at == std::string::npos) continue;
    Painted p;
    p.name = line.substr(0, at);
    if (std::sscanf(line.c_str() + at, " at %d,%d %dx%d: %x", &p.x, &p.y, &p.width, &p.height, &p.rgb) == 5)
      windows.push_back(p);
  }
  return windows;
}

TEST(ClassBackground, ASystemColoursIndexPlusOnePaintsThatColour) {
  const std::vector<std::string> command = ProbeCommand("VELVIK_BACKGROUND_PROBE");
  ASSERT_FALSE(command.empty()) << "VELVIK_BACKGROUND_PROBE is not set";
  XSession x;
  ASSERT_TRUE(x.ok());
  DemoProcess probe(command, ScratchDir("velvik-backgrounds"), x.display_name());
  ASSERT_TRUE(WaitFor([&] { return UnixLines(probe.Log()).find("shown\n") != std::string::npos; }, 120s,
                      "the probe's windows shown", ScreenAndLog(x, &probe)));
  const std::vector<Painted> windows = ParseWindows(UnixLines(probe.Log()));
  ASSERT_EQ(windows.size(), 5u) << probe.Log();

  // The colours GetSysColor gives: Windows 10's defaults here (Wine has a palette of its own).
  if (!UnderWine()) {
    const std::map<std::string, unsigned> windows10 = {{"Backdrop", 0x0078D7}, {"Window", 0xFFFFFF},
                                                       {"Classic", 0x000000},  {"Info", 0xFFFFE1},
                                                       {"Face brush", 0xF0F0F0}};
    for (const Painted& p : windows) EXPECT_EQ(p.rgb, windows10.at(p.name)) << p.name;
  }

  // Each window shows its colour all over (the backdrop where the others leave it): the
  // small ones lie over the backdrop, so one left unpainted would show the backdrop's.
  for (const Painted& p : windows) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(x.WaitWindow(p.name, 60s)) << probe.Log();
    const int inset = p.name == "Backdrop" ? 5 : 10;
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          const Shot shot = x.Grab(p.x + inset, p.y + inset, p.name == "Backdrop" ? 10 : p.width - 2 * inset,
                                   p.height - 2 * inset);
          for (int yy = 0; yy < shot.height; ++yy)
            for (int xx = 0; xx < shot.width; ++xx) {
              const std::uint8_t* c = shot.at(xx, yy);
              const unsigned rgb = (unsigned{c[0]} << 16) | (unsigned{c[1]} << 8) | c[2];
              if (rgb != p.rgb) {
                char text[64];
                std::snprintf(text, sizeof text, "%06X at %d,%d", rgb, shot.x + xx, shot.y + yy);
                seen = text;
                return false;
              }
            }
          return true;
        },
        60s, "the window painted with its class background", ScreenAndLog(x, &probe)));
  }

  // A click in a window ends the probe.
  x.MovePointer(windows[1].x + 50, windows[1].y + 50);
  x.Button(1, true);
  x.Button(1, false);
  const std::optional<int> status = probe.WaitExit(60s);
  ASSERT_TRUE(status) << probe.Log();
  EXPECT_EQ(*status, 0) << probe.Log();
}

// What the file-names probe reports, in a folder of files whose names' case differs from the
// names it asks for: the same under Wine (Windows' own lookup over these files) as here.
TEST(FileNames, WindowsNamesFindReadMakeAndDeleteFilesWhateverTheirCase) {
  const std::vector<std::string> command = ProbeCommand("VELVIK_FILE_NAMES_PROBE");
  ASSERT_FALSE(command.empty()) << "VELVIK_FILE_NAMES_PROBE is not set";
  namespace fs = std::filesystem;
  const fs::path dir = ScratchDir("velvik-file-names");
  fs::create_directories(dir / "Data" / "Sub");
  const auto write = [&](const fs::path& path, const std::string& bytes) {
    std::ofstream(dir / path, std::ios::binary) << bytes;
  };
  write("Data/Notes.TXT", "hello, windows!");
  write("Data/Sub/Deep.txt", "deep");
  write("Data/Gone.TXT", "gone");
  // A 3 x 2 bitmap, 24 bits a pixel: rows of 9 bytes padded to 12.
  std::string bmp = "BM";
  const auto le = [&](unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  le(14 + 40 + 24, 4), le(0, 4), le(14 + 40, 4);
  le(40, 4), le(3, 4), le(2, 4), le(1, 2), le(24, 2), le(0, 4), le(24, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
  bmp += std::string(24, '\x40');
  write("Data/Picture.BMP", bmp);

  XSession x;
  ASSERT_TRUE(x.ok());
  DemoProcess probe(command, dir.string(), x.display_name());
  const std::optional<int> status = probe.WaitExit(120s);
  ASSERT_TRUE(status) << probe.Log();
  EXPECT_EQ(*status, 0) << probe.Log();
  EXPECT_EQ(UnixLines(probe.Log()),
            "notes: 15 bytes [hello, windows!]\n"
            "deep: 4 bytes [deep]\n"
            "end at 11\n"
            "tail: 4 bytes [ows!]\n"
            "past the end: 0 bytes\n"
            "before the start: refused\n"
            "bitmap: 3 x 2\n"
            "DATA: folder\n"
            "deep.TXT: file\n"
            "missing file: error 2\n"
            "missing folder: error 3\n"
            "a folder: error 5\n"
            "new over notes: error 80\n"
            "made: ok, error 0\n"
            "made again: ok, error 183\n"
            "wrote 5 bytes\n"
            "made: 5 bytes [again]\n"
            "deleted: yes\n"
            "gone: error 2\n"
            "closed twice: no\n");

  // One file made, in the folder as it is named on disk, with the case it was first asked
  // with; the deleted one gone; the others untouched.
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "Data")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Made.txt", "Notes.TXT", "Picture.BMP", "Sub"}));
  std::ifstream made(dir / "Data" / "Made.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(made), {}), "again");
}

// The lines of `log` from the first that starts with `from` on (all of it for "").
std::string LinesFrom(const std::string& log, const std::string& from) {
  const std::size_t at = log.find("\n" + from);
  return at == std::string::npos ? std::string() : log.substr(at + 1);
}

// A colour of a shot's pixel, as the program draws it: green, its dark blue, or neither.
char ColourAt(const Shot& shot, int x, int y) {
  const std::uint8_t* c = shot.at(x, y);
  if (c[0] < 40 && c[1] > 215 && c[2] < 40) return 'g';
  if (c[0] < 40 && c[1] < 40 && c[2] > 100 && c[2] < 160) return 'b';
  return '?';
}

// The classic program's picture in the screen rectangle (x, y, width, height): green at a
// quarter of its width and blue at three quarters, at 60% of its height, and its white text
// in the top-left corner. Where the picture is drawn smaller and stretched, the same holds.
bool ShowsThePicture(XSession& x, int left, int top, int width, int height, std::string& seen) {
  const Shot shot = x.Grab(left, top, width, height);
  if (shot.width != width || shot.height != height) return false;
  const char green = ColourAt(shot, width / 4, height * 6 / 10), blue = ColourAt(shot, width * 3 / 4, height * 6 / 10);
  int white = 0;
  for (int yy = 0; yy < height / 10; ++yy)
    for (int xx = 0; xx < width / 3; ++xx) {
      const std::uint8_t* c = shot.at(xx, yy);
      white += c[0] > 200 && c[1] > 200 && c[2] > 200;
    }
  seen = std::string("left ") + green + ", right " + blue + ", white pixels " + std::to_string(white);
  return green == 'g' && blue == 'b' && white > 20;
}

// Waits for a line of the program's output that starts with `prefix`, after `from`.
std::string WaitLine(DemoProcess& program, XSession& x, const std::string& from, const std::string& prefix) {
  std::string line;
  WaitFor(
      [&] {
        const std::string rest = LinesFrom("\n" + UnixLines(program.Log()), from);
        const std::size_t at = rest.find(prefix);
        if (at == std::string::npos || (at > 0 && rest[at - 1] != '\n')) return false;
        line = rest.substr(at, rest.find('\n', at) - at);
        return true;
      },
      60s, "the line \"" + prefix + "\"", ScreenAndLog(x, &program));
  return line;
}

// The full-screen toggle of a classic program: asked at the start, answered No; F1 destroys
// its window and makes a full-screen one after ChangeDisplaySettings(640 x 480), F1 again
// goes back to a window after ChangeDisplaySettings(NULL), Escape ends it. Here the mode is
// the program's picture stretched over the monitor. Wine in Xvfb has no mode but the
// screen's: it answers DISP_CHANGE_BADMODE and the program goes full screen at the screen's
// size, as such programs do.
TEST(ClassicProgram, TogglesFullScreenThroughDisplayModesAndDrawsBitmapText) {
  const std::vector<std::string> command = ProbeCommand("VELVIK_CLASSIC_GL");
  ASSERT_FALSE(command.empty()) << "VELVIK_CLASSIC_GL is not set";
  XSession x;
  ASSERT_TRUE(x.ok());
  const int sw = x.screen_width(), sh = x.screen_height();
  const std::string screen = std::to_string(sw) + "x" + std::to_string(sh);
  DemoProcess program(command, ScratchDir("velvik-classic-gl"), x.display_name());

  // The question, answered No: a 640 x 480 window.
  std::optional<WindowInfo> box = x.WaitWindow("Full screen?", 60s);
  ASSERT_TRUE(box) << program.Log();
  const auto end = std::chrono::steady_clock::now() + 30s;
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() < end) {
    Sleep(200ms);
    if (UnderWine()) x.SendKey(box->id, "n");
    else x.Tap("n");
    answered = x.WaitNoWindow("Full screen?", 1s);
  }
  ASSERT_TRUE(answered) << program.Log();
  EXPECT_EQ(WaitLine(program, x, "", "windowed window"), "windowed window 640x480, screen " + screen);
  const std::string text = WaitLine(program, x, "windowed window", "text pixels ");
  EXPECT_GT(std::atoi(text.c_str() + 12), 20) << "bitmap text read back from the frame: " << text;
  std::optional<WindowInfo> window = x.WaitWindow("Classic GL", 60s);
  ASSERT_TRUE(window) << program.Log();
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const std::optional<WindowInfo> w = x.WaitWindow("Classic GL", 1s);
        return w && w->width == 640 && w->height == 480 && ShowsThePicture(x, w->x, w->y, 640, 480, seen);
      },
      60s, "the program's picture in its 640 x 480 window", ScreenAndLog(x, &program)));

  // F1 typed to the program's window, again should the key not come through (Wine, without
  // a window manager, may give the new window the focus late), until the program says
  // `line`; each try waits long enough for a slow machine's toggle.
  const auto toggle = [&](const std::string& line) {
    for (int i = 0; i < 3; ++i) {
      if (const std::optional<WindowInfo> w = x.WaitWindow("Classic GL", 10s)) x.Focus(w->id);
      x.Tap("F1");
      if (WaitFor([&] { return UnixLines(program.Log()).find("\n" + line + "\n") != std::string::npos; }, 20s, line))
        return true;
    }
    return false;
  };

  // F1: full screen, in the program's mode here.
  ASSERT_TRUE(toggle("to full screen")) << program.Log();
  const std::string mode = WaitLine(program, x, "to full screen", "mode 640x480 32 bits: ");
  if (UnderWine() && mode == "mode 640x480 32 bits: -2") {
    EXPECT_EQ(WaitLine(program, x, "to full screen", "full-screen window"),
              "full-screen window " + screen + ", screen " + screen);
  } else {
    EXPECT_EQ(mode, "mode 640x480 32 bits: 0");
    EXPECT_EQ(WaitLine(program, x, "to full screen", "full-screen window"), "full-screen window 640x480, screen 640x480");
  }
  const std::string fullText = WaitLine(program, x, "to full screen", "text pixels ");
  EXPECT_GT(std::atoi(fullText.c_str() + 12), 20) << fullText;
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const std::optional<WindowInfo> w = x.WaitWindow("Classic GL", 1s);
        if (!w) return false;
        seen = "window at " + std::to_string(w->x) + "," + std::to_string(w->y) + " " + std::to_string(w->width) + "x" +
               std::to_string(w->height);
        std::string picture;
        const bool shown = w->x == 0 && w->y == 0 && w->width == sw && w->height == sh &&
                           ShowsThePicture(x, 0, 0, sw, sh, picture);
        seen += ", " + picture;
        return shown;
      },
      60s, "the program's picture over the whole screen", ScreenAndLog(x, &program)));

  // F1 again: the monitor's own mode, and a window.
  ASSERT_TRUE(toggle("to a window")) << program.Log();
  EXPECT_EQ(WaitLine(program, x, "to a window", "windowed window"), "windowed window 640x480, screen " + screen);
  if (!UnderWine()) {
    // The full-screen window heard of the mode's end before it was destroyed.
    const std::string log = UnixLines(program.Log());
    const std::size_t full = log.find("full-screen window"), back = log.find("to a window");
    const std::size_t change = log.find("display change " + screen + " 32 bits", full);
    EXPECT_TRUE(change != std::string::npos && change < back) << log;
  }
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const std::optional<WindowInfo> w = x.WaitWindow("Classic GL", 1s);
        return w && w->width == 640 && w->height == 480 && ShowsThePicture(x, w->x, w->y, 640, 480, seen);
      },
      60s, "the program's window back at 640 x 480", ScreenAndLog(x, &program)));

  // Escape ends it.
  window = x.WaitWindow("Classic GL", 10s);
  ASSERT_TRUE(window) << program.Log();
  const auto stop = std::chrono::steady_clock::now() + 60s;
  std::optional<int> status;
  while (!status && std::chrono::steady_clock::now() < stop) {
    x.Focus(window->id);
    x.Tap("Escape");
    status = program.WaitExit(5s);
  }
  ASSERT_TRUE(status) << program.Log();
  EXPECT_EQ(*status, 0) << program.Log();
  EXPECT_NE(UnixLines(program.Log()).find("\nended\n"), std::string::npos) << program.Log();
}

// Antialiasing asked for as such programs ask: a throwaway window's context fetches
// wglChoosePixelFormatARB, the program's window gets the 4-sample format it chose, and the
// screen shows the triangle's slanted edge in shades of grey. Wine (over the same Mesa)
// chooses and shows the same. Where the driver has no multisampled visuals (Debian 13's
// Xvfb), both choose none and keep the plain format.
TEST(ClassicProgram, ChoosesAMultisampledFormatThroughWglChoosePixelFormatArb) {
  const std::vector<std::string> command = ProbeCommand("VELVIK_MULTISAMPLE_GL");
  ASSERT_FALSE(command.empty()) << "VELVIK_MULTISAMPLE_GL is not set";
  XSession x;
  ASSERT_TRUE(x.ok());
  DemoProcess program(command, ScratchDir("velvik-multisample-gl"), x.display_name());
  ASSERT_TRUE(WaitFor([&] { return UnixLines(program.Log()).find("drawn\n") != std::string::npos; }, 120s,
                      "the first frame", ScreenAndLog(x, &program)));
  // Asked of the driver here, through SDL on the same display: the samples of its
  // multisampled visuals, 0 where it has none (the program then keeps the plain format).
  setenv("DISPLAY", x.display_name().c_str(), 1);
  const int samples = velvik_test::DriverMultisampleCount();
  const std::string log = UnixLines(program.Log());
  const std::string chosen = samples ? "chosen 1, samples " + std::to_string(samples) : "chosen 0, samples 0";
  EXPECT_NE(log.find(chosen + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("context samples " + std::to_string(samples) + ", sample buffers " + (samples ? "1" : "0") + "\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("outline font: made\n"), std::string::npos) << log;

  // The window at 20,20, 320 x 240: the triangle's white, and greys along its slanted edge.
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        const Shot shot = x.Grab(20, 20, 320, 240);
        int white = 0, grey = 0;
        for (int yy = 0; yy < shot.height; ++yy)
          for (int xx = 0; xx < shot.width; ++xx) {
            const std::uint8_t* c = shot.at(xx, yy);
            white += c[0] >= 235 && c[1] >= 235 && c[2] >= 235;
            grey += c[0] > 20 && c[0] < 235 && std::abs(c[0] - c[1]) < 10 && std::abs(c[0] - c[2]) < 10;
          }
        seen = std::to_string(white) + " white, " + std::to_string(grey) + " grey";
        return white > 12000 && (samples ? grey > 100 : grey == 0);
      },
      60s, samples ? "the triangle drawn with antialiased edges" : "the triangle drawn with hard edges",
      ScreenAndLog(x, &program)));

  const std::optional<WindowInfo> window = x.WaitWindow("Multisample GL", 30s);
  ASSERT_TRUE(window) << program.Log();
  const auto stop = std::chrono::steady_clock::now() + 60s;
  std::optional<int> status;
  while (!status && std::chrono::steady_clock::now() < stop) {
    x.Focus(window->id);
    x.Tap("Escape");
    status = program.WaitExit(5s);
  }
  ASSERT_TRUE(status) << program.Log();
  EXPECT_EQ(*status, 0) << program.Log();
}

}  // namespace
