// Ready-made drawables. All vertices go through the vertex recorder; normals and texture
// coordinates go straight to OpenGL. None binds a texture or switches texturing,
// lighting or blending; the ones that translate restore the matrix they found.
#pragma once

#include <cstdint>

namespace velvik {

// Two vertices of the caller's primitive, each preceded by its texture coordinate when
// Texture is true. Call between GLBegin and GLEnd.
void LineFree(float TX1, float TY1, float TX2, float TY2, float X1, float Y1, float Z1, float X2,
              float Y2, float Z2, bool Texture);
// A box from (X1, Y1, Z1) to (X2, Y2, Z2) moved by (X, Y, Z): six quads with outward
// normals and texture coordinates of edge length times TSize.
void Cubo2(float X, float Y, float Z, float X1, float Y1, float Z1, float X2, float Y2, float Z2,
           float TSize);
// A ring around the z axis at (X, Y, Z): front and back faces, outer and inner bands, as
// four quad strips of NumPoints periods. Inner radius RIn, outer radius ROut - 0.15,
// thickness H. NumPoints 0 or less gives the four primitives with no vertex.
void SupportoAsse(float X, float Y, float Z, std::int32_t NumPoints, float RIn, float ROut, float H);
// Moves light NLight to (LX, LY, LZ, LVal); when Size is not 0 also marks (LX, LY, LZ)
// with a point of that size (the point size stays set).
void PutGLPointLight(std::uint32_t NLight, float Size, float LX, float LY, float LZ, float LVal);
// Cell (PX, PY) of a texture laid out as Rows cells across and Columns cells down, on a
// quad of half-size (SX, SY) centred at (X, Y, 0). Indices past the grid give texture
// coordinates outside [0, 1]. A grid with Rows or Columns 0 draws nothing.
void FindCharacter(float X, float Y, float PX, float PY, float SX, float SY, std::int32_t Rows,
                   std::int32_t Columns);

}  // namespace velvik
