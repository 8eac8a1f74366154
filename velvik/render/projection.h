// One-call set-ups of the pipeline: the 3D perspective with the default render state, the
// 2D orthographic frame for overlays, one light with fixed colours, and the state switches.
#pragma once

#include <cstdint>

#include "velvik/types.h"

namespace velvik {

// Colours given to every light SetGLLight sets up (R, G, B, A); settable before the call.
inline Array<float, 0, 3> AmbientLight = {{0.5f, 0.5f, 0.5f, 1.0f}};
inline Array<float, 0, 3> DiffuseLight = {{1.0f, 1.0f, 1.0f, 1.0f}};
inline Array<float, 0, 3> SpecularLight = {{1.0f, 1.0f, 1.0f, 1.0f}};
// The homogeneous position (x, y, z, w) last handed to OpenGL as a light position.
inline Array<float, 0, 3> LightPosition = {};

// Perspective projection (45 degrees, aspect Width / Height, near 0.1, far Depth) and the
// default render state. The clear colour comes alpha first: (A, R, G, B).
// A Width or Height below 1 counts as 1 in the aspect ratio.
void OpenGL_Init(double Depth, double A, double R, double G, double B);
// Orthographic frame x in [-2, 2], y in [-2 Height / Width, 2 Height / Width], z in [-2, 2].
// A Width or Height below 1 counts as 1 in the bounds.
void OpenGL_I2D(double A, double R, double G, double B);
// Enables lighting and light NLight with the three colours and places it at (L0, L1, L2, L3).
void SetGLLight(std::uint32_t NLight, float L0, float L1, float L2, float L3);

void TwoSideOn();
void TwoSideOff();
void LightingOn();
void LightingOff();
// Back-face culling with counter-clockwise front faces.
void SetGLRefractive();
// Alpha test: only fragments with alpha above 0.4 pass.
void SetGLSprite();
// Depth writes on, blending off, alpha test off.
void SetGLSpriteOff();

}  // namespace velvik
