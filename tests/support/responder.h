// Lets a test see every message box (text, caption, style) and choose its answer.
#pragma once

#include <string>
#include <vector>

#include "platform/testing.h"

namespace velvik_test {

struct MessageBoxSeen {
  std::string text;     // as passed, Windows-1252
  std::string caption;
  UINT type;
};

// While alive, every MessageBoxA is recorded in `seen` and answered with `answer`
// (0 acts as a box that could not be shown). Restores the previous responder on exit.
class ScopedResponder {
 public:
  explicit ScopedResponder(int answer);
  ~ScopedResponder();
  ScopedResponder(const ScopedResponder&) = delete;
  ScopedResponder& operator=(const ScopedResponder&) = delete;

  void set_answer(int answer) { answer_ = answer; }
  std::vector<MessageBoxSeen> seen;

 private:
  int answer_;
  platform::MessageBoxResponder previous_;
};

}  // namespace velvik_test
