// The demo's keys: A and D step the particle type down and up.
#pragma once

namespace velvik {

// Polls A and D once per frame. A key acts on its third consecutive held frame and then
// every ten frames while held; SelTypeParticle wraps from 0 to 14 and from 14 to 0.
void OpenGL_Keyboard();

}  // namespace velvik
