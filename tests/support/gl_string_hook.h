// Stands in for glGetString in a test: every call the framework makes goes to the function
// installed here, which may pass it on to the real entry point.
#pragma once

#include "platform/win32.h"

#include <GL/gl.h>

namespace velvik_test {

using GlGetStringFn = const GLubyte*(APIENTRY*)(GLenum name);

// Installs `replacement` (null: calls go straight to OpenGL again). The real entry point.
GlGetStringFn HookGlGetString(GlGetStringFn replacement);

}  // namespace velvik_test
