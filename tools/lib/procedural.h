// Procedural pictures for the demo's textures: tileable noise and the five scene images.
// Everything is computed from integer hashes and fixed seeds, so every run gives the same
// pixels; nothing is read from anywhere.
#pragma once

#include <cstdint>

#include "tools/lib/image_writers.h"

namespace velvik_tools {

// Hash of a lattice point and a seed, uniform in [0, 1).
double Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth value noise in [0, 1] that repeats every `period` lattice cells along x and y.
double TileNoise(double x, double y, int period, std::uint32_t seed);
// Sum of `octaves` octaves of TileNoise, each of twice the frequency and `gain` times the
// weight of the one before, normalised to [0, 1]. Repeats every `period` units of the
// first octave.
double TileFbm(double x, double y, int period, int octaves, double gain, std::uint32_t seed);
// Cellular noise repeating every `period` cells: the distances to the nearest and second
// nearest feature point (one random point per cell), in cell units.
void TileWorley(double x, double y, int period, std::uint32_t seed, double& f1, double& f2);

// The scene's images. Sizes are in pixels; the ones that tile need a size divisible by 64.
Image MakeWallImage(int size);                // stone blocks in mortar, tiles seamlessly
Image MakeWaterImage(int size);               // rippled water with caustics, tiles seamlessly
Image MakeRustImage(int size);                // scratched steel with rust, opaque
Image MakeGratingImage(int size, int cells);  // bars of a grating; holes have alpha 0
// A sheet of cols x rows cells of cellSize pixels, each a soft bright puff whose alpha
// (and colour, pre-multiplied) falls to 0 before the cell's border.
Image MakePuffSheet(int cellSize, int cols, int rows);

// The examples' images.
// A wooden crate face: planks with grain inside a darker frame, a diagonal brace and nails;
// opaque, the same on every side, so a box shows a crate from any side.
Image MakeCrateImage(int size);
// A size x size sheet of cols x rows cells (cell edges at fractional pixels when size is not
// divisible), each a pale spark: a glow with a shape of its own (disc, star, ring, cross)
// whose alpha (and colour, pre-multiplied) falls to 0 well before the cell's border.
Image MakeSparkSheet(int size, int cols, int rows);

}  // namespace velvik_tools
