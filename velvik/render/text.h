// Outline-font text: the glyphs of a system TrueType font built once into 256 display
// lists (one per 8-bit character code), then drawn at any point and scale of the scene.
#pragma once

#include <cstdint>

#include "velvik/platform/win32.h"
#include "velvik/types.h"

namespace velvik {

// First of the 256 lists InitText reserved; list Base + c draws character code c and then
// moves the origin by its advance. 0 until InitText has run.
inline std::uint32_t Base = 0;
// Metrics of the glyphs, in the lists' units (em height 1); entry 255 stays zero.
inline Array<GLYPHMETRICSFLOAT, 0, 255> GMF = {};

// Builds glyphs 0..254 of the bold system font into 256 fresh lists: Depth the extrusion
// along -z (0: flat), Ang the text angle in tenths of a degree, Ital non-zero for italic,
// Gras the font's underline flag (outlines carry no underline, so it changes nothing
// drawn). Needs DCWindow and a current rendering context.
void InitText(float Depth, std::int32_t Ang, std::int32_t Ital, std::int32_t Gras);
// Draws the byte string Text from (X, Y, Z) of the current modelview frame along +x,
// Size units per em. An empty (or null) Text, or a Size of 0, draws nothing and makes
// no GL call. Modelview matrix and list base are left as they were.
void PutGLText3D(float X, float Y, float Z, float Size, const char* Text);
// 2D form for the OpenGL_I2D frame: PutGLText3D(X / 200, Y / 200, 0, (Size + 1) / 10, Text).
void PutGLText(float X, float Y, float Size, const char* Text);

}  // namespace velvik
