// SIGINT and SIGTERM, as the user of a windowed program expects them. The handler only
// notes the signal; the queue takes it (PumpSdlEvents) and closes every top-level window as
// its close button does, so the program ends as it does when closed. While a message box
// waits, the box ends the program at once, as the signal's own action would. A second
// signal arriving before the program has finished with the first ends it at once too, so a
// program that is stuck or ignores the close command can still be stopped.
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "platform/user32/window_object.h"

namespace platform {
namespace {

volatile sig_atomic_t pending = 0;  // a signal not yet taken by the queue
volatile sig_atomic_t taken = 0;    // a signal already turned into the close command

extern "C" void OnSignal(int sig) {
  if (pending || taken) {
    // Only async-signal-safe calls here.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  pending = sig;
}

}  // namespace

void InstallSignalHandlers() {
  for (const int sig : {SIGINT, SIGTERM}) {
    struct sigaction old = {};
    if (sigaction(sig, nullptr, &old) != 0) continue;
    // Left alone: ignored (a background job of a shell) or handled by the program itself.
    if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }
}

int PendingSignal() { return pending; }

int TakeSignal() {
  const int sig = pending;
  if (sig) {
    taken = 1;
    pending = 0;
  }
  return sig;
}

void EndBySignal(int sig) {
  std::fflush(stdout);
  std::fflush(stderr);
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);  // only if the signal did not end it
}

}  // namespace platform
