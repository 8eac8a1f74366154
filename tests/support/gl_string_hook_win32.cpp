// On Windows: the executable's import of opengl32's glGetString is pointed at a stand-in.
#include "tests/support/gl_string_hook.h"

#include "tests/support/import_hook.h"

namespace {

velvik_test::GlGetStringFn g_replacement = nullptr;
velvik_test::GlGetStringFn g_real = nullptr;

const GLubyte* APIENTRY StandIn(GLenum name) { return g_replacement ? g_replacement(name) : g_real(name); }

}  // namespace

namespace velvik_test {

GlGetStringFn HookGlGetString(GlGetStringFn replacement) {
  if (!g_real) {
    void* previous = ReplaceImport("opengl32.dll", "glGetString", reinterpret_cast<void*>(&StandIn));
    g_real = previous ? reinterpret_cast<GlGetStringFn>(previous) : &glGetString;
  }
  g_replacement = replacement;
  return g_real;
}

}  // namespace velvik_test
