// One frame of the demo: overlay, keys, camera, light, the static scene and the waterfalls.
#pragma once

namespace velvik {

// Draws one complete frame into the back buffer.
void OpenGL_Draw();
// The demo's mouse hook; the view is driven by the framework's drag rules alone.
void OpenGL_Mouse2D();
// One textured quad lit on both sides, vertices in the order P2, P1, P3, P4; the texture
// repeats 9 times from P1 to P2 and 3 times from P3 to P1.
void Quad(float X1, float Y1, float Z1, float X2, float Y2, float Z2, float X3, float Y3, float Z3,
          float X4, float Y4, float Z4);

}  // namespace velvik
