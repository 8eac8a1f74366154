// Mouse-driven view control: the rules the window procedure applies to mouse messages,
// and SetGLMouseMove, which applies the view state to the current matrix once per frame.
#pragma once

#include <cstdint>

namespace velvik {

// Axis arrangements for SetGLMouseMove.
inline constexpr std::int32_t GL_M0 = 0;
inline constexpr std::int32_t GL_MX = 1;
inline constexpr std::int32_t GL_MY = 2;
inline constexpr std::int32_t GL_MZ = 3;

// Sets the mouse sensitivity and multiplies the current matrix by the view's translation
// and two rotations in the arrangement XYZ.
void SetGLMouseMove(std::int32_t XYZ, std::int32_t Speed);

// The rules, called by GLWndProc with client coordinates (unsigned 16-bit values).
void ViewLeftPress(std::int32_t X, std::int32_t Y);
void ViewLeftRelease();
void ViewRightPress(std::int32_t X, std::int32_t Y);
void ViewRightRelease();
void ViewMouseMove(std::int32_t X, std::int32_t Y);

}  // namespace velvik
