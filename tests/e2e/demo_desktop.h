// What the end-to-end tests of the demo on desktops of their own share: answering its
// question and ending it with the keyboard, and finding its overlay line on the screen.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/e2e/x_session.h"

namespace velvik_e2e {

// Answers the start-up question with a key typed on the keyboard: the box has the focus.
// The pointer is moved off the box first, so nothing but the focus brings the key there.
// The box takes the focus some time after it shows: the key is typed again, a little
// apart, until the box has gone (and has not come back) or 30 seconds have passed.
inline bool AnswerQuestion(XSession& x, const char* key) {
  if (!x.WaitClient("Video!", 30s)) return false;
  x.MovePointer(x.screen_width() - 3, x.screen_height() / 2);
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < end) {
    Sleep(300ms);
    x.Tap(key);
    if (x.WaitNoWindow("Video!", 1s) && !x.WaitClient("Video!", 300ms)) return true;
  }
  return false;
}

// Ends the demo with Escape typed on the keyboard, again every few seconds while it runs
// (the first may come before the window has the focus); its exit code, -999 if it runs on.
inline int EndWithEscape(XSession& x, DemoProcess& demo) {
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < end) {
    x.Tap("Escape");
    if (const std::optional<int> code = demo.WaitExit(5s)) return *code;
  }
  return -999;
}

// Pixels of the overlay's grey text (0.8 of full scale, unlit) in a shot: the rows and
// columns holding at least two of them bound it. False when there is no such text.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};
inline bool GreyText(const Shot& s, Box* box) {
  const auto grey = [&](int x, int y) {
    const std::uint8_t* p = s.at(x, y);
    return std::abs(p[0] - 204) <= 2 && std::abs(p[1] - 204) <= 2 && std::abs(p[2] - 204) <= 2;
  };
  std::vector<int> rows(s.height), cols(s.width);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (grey(x, y)) ++rows[y], ++cols[x];
  const auto first = [](const std::vector<int>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] >= 2) return static_cast<int>(i);
    return -1;
  };
  const auto last = [](const std::vector<int>& v) {
    for (std::size_t i = v.size(); i-- > 0;)
      if (v[i] >= 2) return static_cast<int>(i) + 1;
    return -1;
  };
  *box = {first(cols), first(rows), last(cols), last(rows)};
  return box->left >= 0 && box->top >= 0;
}

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// Pixels that differ between two shots of the same rectangle.
inline int Changed(const Shot& a, const Shot& b) {
  int changed = 0;
  for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) changed += a.rgb[i] != b.rgb[i];
  return changed;
}

}  // namespace velvik_e2e
