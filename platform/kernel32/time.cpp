// Time and the last error: GetTickCount, the performance counter, Sleep, GetLastError.
#include <chrono>
#include <thread>

#include "platform/kernel32.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point& Start() {
  static const Clock::time_point start = Clock::now();
  return start;
}
// Counting starts with the program, before any call asks for the time.
[[maybe_unused]] const Clock::time_point& started = Start();

thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

ULONGLONG GetTickCount64() {
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start()).count());
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000;
  return TRUE;
}

void Sleep(DWORD ms) {
  if (ms == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD error) { last_error = error; }
