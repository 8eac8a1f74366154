#include "tests/support/responder.h"

namespace velvik_test {

ScopedResponder::ScopedResponder(int answer) : answer_(answer) {
  previous_ = platform::SetMessageBoxResponder([this](const char* text, const char* caption, UINT type) {
    seen.push_back({text ? text : "", caption ? caption : "", type});
    return answer_;
  });
}

ScopedResponder::~ScopedResponder() { platform::SetMessageBoxResponder(previous_); }

}  // namespace velvik_test
