// Over our layer the tests reach the shared Xvfb through DISPLAY.
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/window_fixture.h"

namespace velvik_test {

void UseTestDisplay() {
  const char* file = std::getenv("VELVIK_XVFB_DISPLAY_FILE");
  if (!file) return;
  std::ifstream in(file);
  std::string display;
  if (in >> display) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace velvik_test
