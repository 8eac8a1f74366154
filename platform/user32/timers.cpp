// SetTimer and KillTimer. A timer holds only when it is next due: the queue makes its
// WM_TIMER when it has nothing else to give (messages.cpp), so a slow program gets one
// WM_TIMER per timer however long it took, never a backlog.
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/kernel32.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

struct Timer {
  HWND wnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  std::uint64_t due;  // milliseconds on the steady clock
};

std::vector<Timer>& timers() {
  static auto* t = new std::vector<Timer>;
  return *t;
}

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// Timers of windows that died go with them.
void DropDead() {
  auto& t = timers();
  t.erase(std::remove_if(t.begin(), t.end(), [](const Timer& x) { return x.wnd && !Find<Window>(x.wnd); }), t.end());
}

}  // namespace

bool TakeTimer(MSG* msg, HWND wnd, bool remove) {
  DropDead();
  const std::uint64_t now = NowMs();
  for (Timer& t : timers()) {
    if (t.due > now || (wnd && t.wnd != wnd)) continue;
    *msg = {t.wnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), 0, {0, 0}};
    if (remove) t.due = now + t.elapse;
    return true;
  }
  return false;
}

int MillisecondsToNextTimer(int limit) {
  const std::uint64_t now = NowMs();
  std::uint64_t wait = static_cast<std::uint64_t>(limit);
  for (const Timer& t : timers()) wait = std::min(wait, t.due > now ? t.due - now : 0);
  return static_cast<int>(std::max<std::uint64_t>(wait, 1));
}

}  // namespace platform

UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  using platform::Timer;
  if (wnd && !platform::FindWindow(wnd)) return 0;  // ERROR_INVALID_WINDOW_HANDLE
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto& all = platform::timers();
  if (!wnd) {
    // A thread timer: `id` names one set before, else a new identifier is chosen.
    auto same = std::find_if(all.begin(), all.end(), [&](const Timer& t) { return !t.wnd && t.id == id; });
    if (same == all.end() || id == 0) {
      static UINT_PTR next = 0x7FFF;
      do {
        next = next == 0xFFFF ? 0x8000 : next + 1;
      } while (std::any_of(all.begin(), all.end(), [&](const Timer& t) { return !t.wnd && t.id == next; }));
      id = next;
    }
  }
  const Timer timer{wnd, id, elapse, proc, platform::NowMs() + elapse};
  for (Timer& t : all) {
    if (t.wnd == wnd && t.id == id) {
      t = timer;
      return wnd ? (id ? id : 1) : id;
    }
  }
  all.push_back(timer);
  return wnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND wnd, UINT_PTR id) {
  auto& all = platform::timers();
  auto it = std::find_if(all.begin(), all.end(), [&](const platform::Timer& t) { return t.wnd == wnd && t.id == id; });
  if (it == all.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  all.erase(it);
  return TRUE;
}
