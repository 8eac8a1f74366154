// The vertex recorder: GLBegin, GLVertex3f and GLEnd stand in for the OpenGL calls of the
// same names. Plain, they pass straight through; with GLVert3FEnableEdit every vertex is
// stored in a numbered slot and displaced by that slot's offset; with GLVert3FRemove
// nothing reaches OpenGL. Also the triangle normal (FindNormal -> FNormal) and GLVector.
#pragma once

#include <cstdint>

#include "velvik/types.h"

namespace velvik {

inline constexpr std::int32_t GLVERT3F_SLOTS = 10000;

// Slots are indexed 1..10000.
struct TGLVertex3F {
  Array<TGLVector, 1, GLVERT3F_SLOTS> GLVert3F;        // displaced vertex last emitted per slot
  Array<TGLVector, 1, GLVERT3F_SLOTS> GLVert3FTmp;     // offset per slot, filled by the application
  Array<TGLVector, 1, GLVERT3F_SLOTS> GLVert3FOffset;  // vertex as passed, before displacement
  std::int32_t GLVert3FCount;   // slot written last; 0 before any vertex was recorded
  std::int32_t GLVert3FMax;     // highest slot the current primitive may advance to
  std::int32_t GLVert3FSetNum;  // slot limit chosen by the application
};

inline TGLVertex3F GLBaseVertex3F = {};
inline bool GLVert3FRemove = false;      // true: no OpenGL output at all
inline bool GLVert3FEnableEdit = false;  // true: GLVertex3f records and displaces
inline Array<double, 1, 3> FNormal = {};  // normal found by the last FindNormal

// Starts a primitive (glBegin unless removal is on) and copies GLVert3FSetNum to GLVert3FMax.
void GLBegin(std::uint32_t Mode);
// One vertex. With editing on: the count advances while below min(GLVert3FMax, 10000)
// (otherwise the slot written last is overwritten), the vertex goes to slot
// GLVert3FCount, and the vertex plus that slot's offset is drawn. If the slot number is
// outside 1..10000 (a limit below 1 or a count set out of range), nothing is recorded
// and the vertex is drawn as passed.
void GLVertex3f(float X, float Y, float Z);
// Ends the primitive (glEnd unless removal is on).
void GLEnd();

// A vector with each component narrowed to a 32-bit float.
TGLVector GLVector(double X, double Y, double Z);

// Unit normal (V1 - V2) x (V2 - V3) of a triangle, left in FNormal. The length is rounded
// to 32-bit precision before dividing; a degenerate triangle gives (0, 0, 0).
void FindNormal(double V1X, double V1Y, double V1Z, double V2X, double V2Y, double V2Z,
                double V3X, double V3Y, double V3Z);

}  // namespace velvik
