// The demo's 2D overlay: the particle type in use, near the upper-left corner.
#pragma once

namespace velvik {

// Draws "num: " and SelTypeParticle in grey in the 2D frame, then sets the perspective
// projection up again (modelview reset) for the scene.
void OpenGL_Draw2D();

}  // namespace velvik
