// The responder over our layer: its own message-box hook.
#include "tests/support/responder.h"

#include "platform/testing.h"

namespace velvik_test {

struct ScopedResponder::Installed {
  platform::MessageBoxResponder previous;
};

ScopedResponder::ScopedResponder(int answer) : answer_(answer), installed_(std::make_unique<Installed>()) {
  // The lambda captures this, so set_answer takes effect on the next box; a null text or caption
  // is recorded as an empty string.
  installed_->previous = platform::SetMessageBoxResponder([this](const char* text, const char* caption, UINT type) {
    seen.push_back({text ? text : "", caption ? caption : "", type});
    return answer_;
  });
}

// Reinstates whatever was installed before, so nested responders have to end in reverse order.
ScopedResponder::~ScopedResponder() { platform::SetMessageBoxResponder(installed_->previous); }

}  // namespace velvik_test
