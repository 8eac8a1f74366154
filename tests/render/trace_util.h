// Helpers for the render tests: expected recorder lines, and the calls of a trace.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/gl_recorder.h"

namespace render_test {

// One recorder line as glrec::Format writes it, e.g. Line("glEnable", {GL_BLEND}).
inline std::string Line(const char* name, std::initializer_list<double> args = {}) {
  glrec::Call c{name, 0, {}};
  for (double a : args) c.args[c.argc++] = a;
  return glrec::Format(c);
}

// The recorded calls with the given name, in order.
inline std::vector<glrec::Call> CallsNamed(std::string_view name) {
  std::vector<glrec::Call> out;
  for (const glrec::Call& c : glrec::Calls())
    if (name == c.name) out.push_back(c);
  return out;
}

// Names of every recorded call, in order.
inline std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const glrec::Call& c : glrec::Calls()) out.push_back(c.name);
  return out;
}

}  // namespace render_test
