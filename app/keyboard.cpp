// Frame-counted key repeat for the particle type.
#include "app/keyboard.h"

#include "app/demo.h"

namespace velvik {

namespace {

// One key's held-frame counter: acts on the third held frame, restarts after the tenth.
void StepKey(char Key, std::int32_t& Count, std::int32_t Step) {
  if (SetGLKey(Key)) {
    Count = Count + 1;
    if (Count == 3) SelTypeParticle = SelTypeParticle + Step;
    if (Count >= 10) Count = 0;
  } else {
    Count = 0;
  }
}

}  // namespace

void OpenGL_Keyboard() {
  StepKey('A', Timer[2], -1);
  if (SelTypeParticle < 0) SelTypeParticle = 14;
  StepKey('D', Timer[1], +1);
  if (SelTypeParticle > 14) SelTypeParticle = 0;
}

}  // namespace velvik
