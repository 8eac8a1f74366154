// The same real X input sent to a window of each build (message_log: our layer, and
// Win32 under Wine), and the input messages each window procedure received compared: the
// order of the messages, key codes and their flags, mouse coordinates and button flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"
#include "tests/support/window_fixture.h"

using namespace velvik_e2e;

namespace {

const char* const kTitle = "velvik message log";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The messages the window received, in order. Win32 repeats a mouse move at an unchanged
// position now and then (after a click, on activation); a move that repeats the previous
// one is left out on both sides, as is everything before the first key message (the moves
// that bring the pointer over the new window). Win32's default processing of an Alt
// combination (WM_SYSCHAR) looks for a menu mnemonic in a menu loop that takes the mouse
// for a moment; our layer has no menus, so the capture change that follows WM_SYSCHAR is
// left out too.
std::vector<std::string> ReadLog(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  std::string line, lastMove;
  bool started = false;
  while (std::getline(in, line)) {
    if (!started && line.rfind("KEYDOWN", 0) != 0) continue;
    started = true;
    if (line == "CAPTURECHANGED" && !lines.empty() && lines.back().rfind("SYSCHAR", 0) == 0) continue;
    if (line.rfind("MOUSEMOVE", 0) == 0) {
      if (line == lastMove) continue;
      lastMove = line;
    }
    lines.push_back(line);
  }
  return lines;
}

// True when the log (written a line per message as it comes) holds a line starting with
// `then` after one starting with `first` ("" for the log's start).
bool Logged(const std::string& path, const std::string& first, const std::string& then) {
  std::ifstream in(path);
  bool after = first.empty();
  for (std::string line; std::getline(in, line);) {
    if (!after) after = line.rfind(first, 0) == 0;
    else if (line.rfind(then, 0) == 0) return true;
  }
  return false;
}

// Runs one build's message_log, sends it the input below, closes it and reads its log.
std::vector<std::string> Record(XSession& x, bool windows) {
  const std::string dir = velvik_test::ScratchDir();
  const std::string log = dir + (windows ? "/windows.txt" : "/linux.txt");
  std::vector<std::string> command;
  if (windows) command = {Env("VELVIK_WINE_RUN"), Env("VELVIK_WINDOWS_MESSAGE_LOG"), log};
  else command = {Env("VELVIK_MESSAGE_LOG"), log};
  DemoProcess p(command, dir, x.display_name());
  const std::optional<WindowInfo> w = x.WaitWindow(kTitle, 30s);
  EXPECT_TRUE(w) << p.Log();
  if (!w) return {};
  // The X window is the client area in both builds (under Wine with no window manager,
  // Win32's frame is not part of it): client pixel (cx, cy) is screen (x + cx, y + cy).
  auto at = [&](int cx, int cy) { x.MovePointer(w->x + cx, w->y + cy); Sleep(60ms); };
  // No window manager gives the new window the keyboard focus: the test does, until it has it.
  EXPECT_TRUE(WaitFor(
      [&] {
        x.Focus(w->id);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(x.display(), &focus, &revert);
        return focus == w->id;
      },
      30s, "the window to take the keyboard focus", ScreenAndLog(x, &p), 100ms));
  at(100, 100);
  at(150, 120);
  Sleep(300ms);
  for (const char* key : {"d", "a", "1", "space", "Return", "Escape", "F10", "Left"}) {
    x.Tap(key);
    Sleep(60ms);
  }
  // Keys tapped while the program is busy wait in the queue: each key's character, posted
  // when its key-down is translated, is taken before the input already waiting.
  x.Tap("F2");
  Sleep(200ms);
  x.Tap("d");
  x.Tap("a");
  // The busy moment over: the queued keys handled (the A key's key-up after F2's key-down).
  EXPECT_TRUE(WaitFor([&] { return Logged(log, "KEYDOWN 113 ", "KEYUP 65 "); }, 30s,
                      "the keys typed while the program was busy to be handled", ScreenAndLog(x, &p)));
  x.Key("Shift_L", true);
  x.Tap("a");
  x.Key("Shift_L", false);
  Sleep(60ms);
  x.Key("Alt_L", true);
  x.Tap("x");
  x.Key("Alt_L", false);
  Sleep(60ms);
  at(200, 200);
  x.Button(1, true);
  Sleep(60ms);
  at(220, 210);
  at(900, 700);  // outside the client area, the mouse captured
  x.Button(1, false);
  Sleep(60ms);
  at(300, 300);
  x.Button(3, true);
  Sleep(60ms);
  x.Button(3, false);
  // The last input handled before the window is asked to close.
  EXPECT_TRUE(WaitFor([&] { return Logged(log, "RBUTTONDOWN", "RBUTTONUP"); }, 30s,
                      "the right button's release to be handled", ScreenAndLog(x, &p)));
  x.RequestClose(w->id);
  EXPECT_EQ(p.WaitExit(30s).value_or(-999), 0) << p.Log();
  return ReadLog(log);
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += "  " + l + "\n";
  return s;
}

TEST(MessageSemantics, OurLayerReportsInputAsWin32Does) {
  XSession x;
  ASSERT_TRUE(x.ok());
  const std::vector<std::string> linux = Record(x, false);
  const std::vector<std::string> windows = Record(x, true);
  ASSERT_GT(windows.size(), 20u) << Join(windows);
  EXPECT_EQ(linux, windows) << "our layer:\n" << Join(linux) << "Win32 under Wine:\n" << Join(windows);
}

}  // namespace
