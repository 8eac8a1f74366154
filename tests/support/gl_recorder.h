// Test-only GL call recorder. Linked into a test executable (velvik_test(... RECORDER)),
// it defines the GL and GLU entry points the framework uses, records each call's name and
// arguments in order while recording is on, and forwards every call to Mesa, so a test can
// check an exact call order and the real result.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace glrec {

struct Call {
  const char* name;
  int argc;
  std::array<double, 16> args;  // scalars as given; for array arguments, their values
};

void Start();   // clears the record and starts recording
void Stop();    // stops recording; the record stays
void Clear();
bool Recording();
const std::vector<Call>& Calls();

// "glBegin(7)", "glTranslatef(0, -2, -30)": shortest round-trip form of each argument.
std::string Format(const Call& call);
// Every recorded call formatted, in order.
std::vector<std::string> Trace();
// Only the calls whose name is in `names`, formatted.
std::vector<std::string> Trace(std::initializer_list<const char*> names);

// glGetString is recorded like the other calls. While a fake text is set for `name`
// (GL_VERSION, GL_EXTENSIONS, GL_VENDOR or GL_RENDERER), glGetString(name) returns it
// instead of the context's own text: a context can then report a lower version or lack
// an extension. A null text restores the real answer. The text must outlive its use.
void FakeString(unsigned name, const char* text);

// Entry points fetched through SDL_GL_GetProcAddress (the platform's wglGetProcAddress)
// bypass the definitions here. The recorder also defines SDL_GL_GetProcAddress: for
// "glBlendColorEXT", "glBlendEquationEXT" and "glBlendColor" it hands out recording
// wrappers of the real entry points (recorded under those names); other names, and names
// the context does not know, come back unchanged.

}  // namespace glrec
