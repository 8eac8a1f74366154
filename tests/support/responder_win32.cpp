// The responder on Windows: the executable's import of user32's MessageBoxA is pointed at
// a stand-in that records each call and answers it, as the layer's own responder does.
#include "tests/support/responder.h"

#include "tests/support/import_hook.h"

namespace velvik_test {

struct ScopedResponder::Installed {
  ScopedResponder* owner = nullptr;
  Installed* previous = nullptr;
};

namespace {

thread_local ScopedResponder::Installed* g_current = nullptr;
using MessageBoxFn = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);
MessageBoxFn g_real = nullptr;

int WINAPI StandIn(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  ScopedResponder::Installed* in = g_current;
  if (!in) return g_real(owner, text, caption, type);
  in->owner->seen.push_back({text ? text : "", caption ? caption : "", type});
  return in->owner->answer();
}

}  // namespace

ScopedResponder::ScopedResponder(int answer) : answer_(answer), installed_(std::make_unique<Installed>()) {
  if (!g_real) {
    void* previous = ReplaceImport("user32.dll", "MessageBoxA", reinterpret_cast<void*>(&StandIn));
    g_real = previous ? reinterpret_cast<MessageBoxFn>(previous) : &MessageBoxA;
  }
  installed_->owner = this;
  installed_->previous = g_current;
  g_current = installed_.get();
}

ScopedResponder::~ScopedResponder() { g_current = installed_->previous; }

}  // namespace velvik_test
