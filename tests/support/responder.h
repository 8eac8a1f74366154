// Lets a test see every message box (text, caption, buttons) and choose its answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace velvik_test {

struct MessageBoxSeen {
  std::string text;     // as passed, Windows-1252
  std::string caption;
  UINT type;            // MB_OK, MB_YESNO, ... as passed
};

// While alive, every MessageBoxA is recorded in `seen` and answered with `answer` (0 acts
// as a box that could not be shown) instead of showing a box: over our layer through its
// responder, on Windows through the executable's import of MessageBoxA.
class ScopedResponder {
 public:
  explicit ScopedResponder(int answer);
  ~ScopedResponder();
  ScopedResponder(const ScopedResponder&) = delete;
  ScopedResponder& operator=(const ScopedResponder&) = delete;

  void set_answer(int answer) { answer_ = answer; }
  int answer() const { return answer_; }
  std::vector<MessageBoxSeen> seen;

  struct Installed;  // how the responder is hooked in, per platform

 private:
  int answer_;
  std::unique_ptr<Installed> installed_;
};

}  // namespace velvik_test
