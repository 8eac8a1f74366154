// Real X input for tests under the shared Xvfb, and a pump that waits for its effect.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "velvik/window/wndproc.h"

namespace velvik_test {

// Runs `xdotool ARGS` (XTEST input to the window under the pointer).
inline void Xdo(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

// Takes one message per pass, as the frame loop does, until `done` holds or `deadline`
// passes (generous: the X server and the program share a busy machine); true when it held.
template <class F>
bool PumpUntil(F done, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    velvik::SetGLMsg();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace velvik_test
