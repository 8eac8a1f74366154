// Over our layer: this executable defines glGetString itself (the framework's static
// libraries call it) and forwards to Mesa's unless a replacement is installed.
#include "tests/support/gl_string_hook.h"

#include <dlfcn.h>

namespace {

velvik_test::GlGetStringFn g_replacement = nullptr;

velvik_test::GlGetStringFn Real() {
  static auto real = reinterpret_cast<velvik_test::GlGetStringFn>(dlsym(RTLD_NEXT, "glGetString"));
  return real;
}

}  // namespace

extern "C" const GLubyte* glGetString(GLenum name) { return g_replacement ? g_replacement(name) : Real()(name); }

namespace velvik_test {

GlGetStringFn HookGlGetString(GlGetStringFn replacement) {
  g_replacement = replacement;
  return Real();
}

}  // namespace velvik_test
