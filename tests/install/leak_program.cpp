// Opens the framework's window with its text for a few frames, as any program does, then
// loses one block of its own: with the installed suppressions, LeakSanitizer must report
// that block, in LeakOnPurpose, and nothing else.
#include <velvik/velvik.h>

#include <cstring>

using namespace velvik;

namespace {

char* volatile Kept = nullptr;

__attribute__((noinline)) void LeakOnPurpose() {
  Kept = new char[4096];
  std::memset(Kept, 1, 4096);
  Kept = nullptr;
}

}  // namespace

int main() {
  OGLWindowSetting(ARROW, "", GENERIC, "");
  if (!CreateOGLWindow("Velvik: leak check", 320, 240, 32, false)) return 1;
  OpenGL_Init(100, 0, 0, 0, 0);
  InitText(0.0f, 0, 0, 0);  // fontconfig and FreeType, whose caches live until exit
  for (int frame = 0; frame < 5 && Active; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PutGLText(-100, 0, 0.5f, "leak check");
    SetGLMsg();
    SwapBuffers(DCWindow);
  }
  DeleteOGLWindow();
  LeakOnPurpose();
  return 0;
}
