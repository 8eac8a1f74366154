// Waiting in tests for a condition instead of sleeping a fixed time: the machines the tests
// run on are shared and busy, and a program's first frame or a window manager's answer can
// take many times longer there than on a quiet machine.
//
//   EXPECT_TRUE(WaitFor([&] { return Ready(); }, 30s, "the window to be ready"));
//
// The condition is polled lightly until it holds or the deadline passes. On a timeout the
// result says what was waited for and, when the condition takes a `std::string&`, what it
// saw last; `evidence` (if given) saves what the test can show into the test's folder of
// diagnostics, whose path the message names.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

namespace velvik_test {

// Writes what a test saw into the folder it is given (a screenshot, a program's log...).
using Evidence = std::function<void(const std::filesystem::path& dir)>;

// The running test's folder of diagnostics: <VELVIK_TEST_DIAGNOSTICS>/<suite>.<test> (the
// build folder's test-diagnostics, set by CMake), else under the system's temporary folder.
// Created, emptied of an earlier run's files, on first use by a test.
inline std::filesystem::path DiagnosticsDir() {
  namespace fs = std::filesystem;
  const char* base = std::getenv("VELVIK_TEST_DIAGNOSTICS");
  fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path() / "velvik-test-diagnostics";
  std::string name = "unknown";
  if (const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(t->test_suite_name()) + "." + t->name();
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  const fs::path dir = root / name;
  // One test's folder is emptied once per run of the test program.
  static std::string cleared;
  std::error_code ec;
  if (cleared != dir.string()) {
    fs::remove_all(dir, ec);
    cleared = dir.string();
  }
  fs::create_directories(dir, ec);
  return dir;
}

// Polls `condition` until it holds (true) or `deadline` passes (false); for waits that
// are no check of their own, such as a helper process ending during clean-up.
template <class Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds deadline,
               std::chrono::milliseconds poll = std::chrono::milliseconds(50)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

template <class Condition>
::testing::AssertionResult WaitFor(Condition&& condition, std::chrono::milliseconds deadline, std::string_view what,
                                   const Evidence& evidence = {},
                                   std::chrono::milliseconds poll = std::chrono::milliseconds(50)) {
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + deadline;
  std::string seen;
  while (true) {
    bool held;
    if constexpr (std::is_invocable_r_v<bool, Condition&, std::string&>) {
      seen.clear();
      held = condition(seen);
    } else {
      held = condition();
    }
    if (held) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(poll);
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "timed out after " << waited.count() / 1000.0 << " s waiting for " << what;
  if (!seen.empty()) failure << "\n  last seen: " << seen;
  const std::filesystem::path dir = DiagnosticsDir();
  {
    std::ofstream note(dir / "timeout.txt", std::ios::app);
    note << "waiting for " << what << " (" << waited.count() << " ms)\n";
    if (!seen.empty()) note << "  last seen: " << seen << "\n";
  }
  if (evidence) evidence(dir);
  failure << "\n  diagnostics: " << dir.string();
  std::fprintf(stderr, "velvik test diagnostics: %s\n", dir.string().c_str());
  return failure;
}

}  // namespace velvik_test
