// Programs written for Windows, built through Velvik::windows as such programs are, run in
// the tests' Xvfb: a WinMain program gets the command line as Windows quotes it, and class
// backgrounds that name a system colour ((HBRUSH)(COLOR_WINDOW + 1) and the classic
// (HBRUSH)COLOR_WINDOW + 1) paint that colour on the screen. With VELVIK_E2E_WINE_RUN set the
// programs are the Windows build's (mingw-w64's own WinMain entry), run under Wine: the same
// checks, with Wine's own system colours. Files named as Windows programs name them ("\\"
// between names, any case) are found, made and deleted as Windows does it.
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

}  // namespace
