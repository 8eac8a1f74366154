// The demo's generated images: the files the demo reads (formats, sizes, determinism, read
// back through the framework's own readers) and the properties the scene relies on:
// seamless tiling of wall and water, transparent grating holes, puffs that fade out before
// their cell borders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/responder.h"
#include "tests/support/window_fixture.h"
#include "tools/lib/image_writers.h"
#include "tools/lib/procedural.h"
#include "velvik/velvik.h"

using namespace velvik_tools;

namespace {

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Luma(const RGBA& p) { return (p.r * 30 + p.g * 59 + p.b * 11) / 100; }

// Mean brightness step between horizontally or vertically neighbouring pixels: inside the
// image, and across the wrap-around seam (last column to first, last row to first).
struct Steps {
  double inside, seam;
};
Steps NeighbourSteps(const Image& img, bool across_columns) {
  double inside = 0, seam = 0;
  int ni = 0, ns = 0;
  const int n = across_columns ? img.width : img.height, m = across_columns ? img.height : img.width;
  for (int k = 0; k < n; ++k) {
    const int next = (k + 1) % n;
    for (int j = 0; j < m; ++j) {
      const RGBA& a = across_columns ? img.at(k, j) : img.at(j, k);
      const RGBA& b = across_columns ? img.at(next, j) : img.at(j, next);
      const int d = std::abs(Luma(a) - Luma(b));
      if (next == 0) seam += d, ++ns;
      else inside += d, ++ni;
    }
  }
  return {inside / ni, seam / ns};
}

TEST(DemoImages, WallAndWaterTileSeamlessly) {
  const Image images[] = {MakeWallImage(256), MakeWaterImage(256)};
  for (const Image& img : images) {
    for (bool columns : {true, false}) {
      const Steps s = NeighbourSteps(img, columns);
      // The seam is no rougher than any other line between neighbours.
      EXPECT_LT(s.seam, s.inside * 1.6 + 1) << (columns ? "left/right" : "top/bottom");
    }
  }
  // Textured, not flat: a spread of brightness.
  for (const Image& img : images) {
    int lo = 255, hi = 0;
    for (const RGBA& p : img.pixels) lo = std::min(lo, Luma(p)), hi = std::max(hi, Luma(p));
    EXPECT_GT(hi - lo, 60);
  }
}

TEST(DemoImages, GratingHolesAreTransparentAndBarsOpaque) {
  const Image g = MakeGratingImage(256, 4);
  int clear = 0, solid = 0, between = 0;
  for (const RGBA& p : g.pixels) (p.a == 0 ? clear : p.a == 255 ? solid : between)++;
  EXPECT_EQ(between, 0);
  EXPECT_GT(clear, g.width * g.height / 3);
  EXPECT_GT(solid, g.width * g.height / 5);
  // The middle of every cell is a hole; the cell corners are bars.
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) {
      EXPECT_EQ(g.at(cx * 64 + 32, cy * 64 + 32).a, 0);
      EXPECT_EQ(g.at(cx * 64, cy * 64).a, 255);
    }
}

TEST(DemoImages, PuffsFadeOutBeforeTheirCellBorders) {
  const int cell = 64;
  const Image s = MakePuffSheet(cell, 8, 4);
  ASSERT_EQ(s.width, 512);
  ASSERT_EQ(s.height, 256);
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 8; ++cx) {
      SCOPED_TRACE(::testing::Message() << "cell " << cx << ", " << cy);
      int border = 0, peak = 0;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          const RGBA& p = s.at(cx * cell + x, cy * cell + y);
          // Two pixels around every border stay clear, so filtering never bleeds a neighbour in.
          if (x < 2 || y < 2 || x >= cell - 2 || y >= cell - 2) border = std::max<int>(border, p.a);
          peak = std::max<int>(peak, p.a);
          // Colour pre-multiplied by alpha: never brighter than the alpha allows.
          EXPECT_LE(std::max({p.r, p.g, p.b}), p.a + 1);
        }
      EXPECT_EQ(border, 0);
      EXPECT_GT(peak, 200) << "a bright puff";
    }
}

// The five files as the demo's build writes them, read back through the framework.
class DemoImageFiles : public velvik_test::GLTest {};

TEST_F(DemoImageFiles, FilesAreDeterministicAndReadByTheFramework) {
  const std::string dir = velvik_test::ScratchDir();
  struct File {
    const char* name;
    Image image;
    int bits;
    bool tga, rle;
  };
  const File files[] = {
      {"muro01.bmp", MakeWallImage(256), 24, false, false},
      {"water4.bmp", MakeWaterImage(256), 24, false, false},
      {"CloudsParticles4.tga", MakePuffSheet(64, 8, 4), 32, true, true},
      {"metal_shovelrust-01_df_.tga", MakeRustImage(256), 24, true, false},
      {"rete00_1.tga", MakeGratingImage(256, 4), 32, true, false},
  };
  velvik_test::ScopedResponder boxes(IDOK);
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(PowerOfTwo(f.image.width) && PowerOfTwo(f.image.height));
    const std::string path = dir + "/" + f.name;
    if (f.tga) {
      ASSERT_TRUE(WriteTga(path, f.image, {.bits = f.bits, .rle = f.rle}));
      const std::vector<std::uint8_t> bytes = ReadFile(path);
      ASSERT_GT(bytes.size(), 18u);
      EXPECT_EQ(bytes[2], f.rle ? 10 : 2);
      EXPECT_EQ(bytes[16], f.bits);
      velvik::TGATexture t{};
      ASSERT_TRUE(velvik::LoadTGA(t, path.c_str()));
      EXPECT_EQ(t.Width, static_cast<std::uint32_t>(f.image.width));
      EXPECT_EQ(t.Height, static_cast<std::uint32_t>(f.image.height));
      EXPECT_EQ(t.Bpp, static_cast<std::uint32_t>(f.bits));
      std::free(t.ImageData);
    } else {
      ASSERT_TRUE(WriteBmp24(path, f.image));
      EXPECT_EQ(velvik::GetBmpDepth(path.c_str()), 24);
    }
    // The same pixels on every run.
    const std::string again = path + ".again";
    if (f.tga) ASSERT_TRUE(WriteTga(again, f.name == std::string("CloudsParticles4.tga") ? MakePuffSheet(64, 8, 4)
                                            : f.name == std::string("rete00_1.tga") ? MakeGratingImage(256, 4)
                                                                                     : MakeRustImage(256),
                                    {.bits = f.bits, .rle = f.rle}));
    else ASSERT_TRUE(WriteBmp24(again, f.name == std::string("muro01.bmp") ? MakeWallImage(256) : MakeWaterImage(256)));
    EXPECT_EQ(ReadFile(path), ReadFile(again));
  }
  EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().text;
}

// ---- the examples' images ----

// The fountain's sheet: 4 cells across and 3 down on a 256-pixel square, so cell edges fall
// between pixels. Every spark fades out before its cell's edges (a pixel's distance to them
// counted from its centre), each is bright in its middle, and no two cells of a row or a
// column are alike.
TEST(ExampleImages, SparksFadeOutBeforeTheirCellEdgesAndDiffer) {
  const int size = 256, cols = 4, rows = 3;
  const Image s = MakeSparkSheet(size, cols, rows);
  ASSERT_EQ(s.width, size);
  ASSERT_EQ(s.height, size);
  const double cw = static_cast<double>(size) / cols, ch = static_cast<double>(size) / rows;
  std::vector<std::vector<int>> alphas(cols * rows);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int cx = static_cast<int>((x + 0.5) / cw), cy = static_cast<int>((y + 0.5) / ch);
      const double fx = x + 0.5 - cx * cw, fy = y + 0.5 - cy * ch;  // place inside the cell
      const double edge = std::min({fx, cw - fx, fy, ch - fy});
      const RGBA& p = s.at(x, y);
      if (edge < 3) {
        EXPECT_EQ(p.a, 0) << "at " << x << ", " << y;
      }
      EXPECT_LE(std::max({p.r, p.g, p.b}), p.a + 1);  // pre-multiplied
      alphas[cy * cols + cx].push_back(p.a);
    }
  for (int k = 0; k < cols * rows; ++k) {
    SCOPED_TRACE(::testing::Message() << "cell " << k);
    EXPECT_GT(*std::max_element(alphas[k].begin(), alphas[k].end()), 240);
    // No two cells of one row, or of one column, hold the same spark (compared by the sum
    // of their alphas).
    for (int j = 0; j < k; ++j) {
      if (j / cols != k / cols && j % cols != k % cols) continue;
      long sk = 0, sj = 0;
      for (int a : alphas[k]) sk += a;
      for (int a : alphas[j]) sj += a;
      EXPECT_NE(sk, sj) << "cells " << j << " and " << k;
    }
  }
}

TEST(ExampleImages, CrateIsOpaqueWithADarkerFrame) {
  const Image c = MakeCrateImage(128);
  ASSERT_EQ(c.width, 128);
  ASSERT_EQ(c.height, 128);
  long frame = 0, inner = 0;
  int nf = 0, ni = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const RGBA& p = c.at(x, y);
      EXPECT_EQ(p.a, 255);
      const int edge = std::min({x, 127 - x, y, 127 - y});
      if (edge >= 4 && edge < 10) frame += Luma(p), ++nf;
      if (edge >= 30 && std::abs(x - (127 - y)) > 16) inner += Luma(p), ++ni;  // planks, off the brace
    }
  EXPECT_LT(frame / nf + 20, inner / ni);
}

// The files the examples' build writes (make_images <dir> examples), read back through the
// framework's readers as the examples read them.
TEST_F(DemoImageFiles, ExampleFilesAreReadByTheFramework) {
  const std::string dir = velvik_test::ScratchDir();
  ASSERT_TRUE(WriteBmp24(dir + "/crate.bmp", MakeCrateImage(128)));
  ASSERT_TRUE(WriteTga(dir + "/fountain.tga", MakeSparkSheet(256, 4, 3), {.bits = 32, .rle = true}));
  velvik_test::ScopedResponder boxes(IDOK);
  EXPECT_EQ(velvik::GetBmpDepth((dir + "/crate.bmp").c_str()), 24);
  velvik::TGATexture t{};
  ASSERT_TRUE(velvik::LoadTGA(t, (dir + "/fountain.tga").c_str()));
  EXPECT_EQ(t.Width, 256u);
  EXPECT_EQ(t.Height, 256u);
  EXPECT_EQ(t.Bpp, 32u);
  std::free(t.ImageData);
  EXPECT_TRUE(boxes.seen.empty());
}

}  // namespace
