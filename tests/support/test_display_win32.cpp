// On Windows the display is Wine's, chosen before the program starts (scripts/wine-run.sh).
#include "tests/support/window_fixture.h"

namespace velvik_test {

void UseTestDisplay() {}

}  // namespace velvik_test
