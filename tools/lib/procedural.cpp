#include "tools/lib/procedural.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velvik_tools {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

int Wrap(int i, int period) {
  const int r = i % period;
  return r < 0 ? r + period : r;
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double SmoothStep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Color {
  double r, g, b;
};
Color Mix3(const Color& a, const Color& b, double t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}
Color Scale(const Color& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }
RGBA Pixel(const Color& c, double alpha = 255) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha)}; }

// Value noise with separate periods along x and y.
double TileNoise2(double x, double y, int px, int py, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const double tx = Fade(x - fx), ty = Fade(y - fy);
  const double a = Hash01(Wrap(x0, px), Wrap(y0, py), seed);
  const double b = Hash01(Wrap(x0 + 1, px), Wrap(y0, py), seed);
  const double c = Hash01(Wrap(x0, px), Wrap(y0 + 1, py), seed);
  const double d = Hash01(Wrap(x0 + 1, px), Wrap(y0 + 1, py), seed);
  return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

double TileFbm2(double x, double y, int px, int py, int octaves, double gain, std::uint32_t seed) {
  double sum = 0, amp = 1, norm = 0;
  int f = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * TileNoise2(x * f, y * f, px * f, py * f, seed + 101U * static_cast<std::uint32_t>(o));
    norm += amp;
    amp *= gain;
    f *= 2;
  }
  return sum / norm;
}

}  // namespace

double Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  const std::uint32_t h =
      Mix(static_cast<std::uint32_t>(x) * 0x8da6b343U ^ Mix(static_cast<std::uint32_t>(y) * 0xd8163841U ^ Mix(seed)));
  return h / 4294967296.0;
}

double TileNoise(double x, double y, int period, std::uint32_t seed) {
  return TileNoise2(x, y, period, period, seed);
}

double TileFbm(double x, double y, int period, int octaves, double gain, std::uint32_t seed) {
  return TileFbm2(x, y, period, period, octaves, gain, seed);
}

void TileWorley(double x, double y, int period, std::uint32_t seed, double& f1, double& f2) {
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  f1 = f2 = 1e9;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int gx = cx + dx, gy = cy + dy;
      const int wx = Wrap(gx, period), wy = Wrap(gy, period);
      const double fx = gx + Hash01(wx, wy, seed), fy = gy + Hash01(wx, wy, seed + 7U);
      const double d = std::hypot(fx - x, fy - y);
      if (d < f1) {
        f2 = f1;
        f1 = d;
      } else if (d < f2) {
        f2 = d;
      }
    }
  }
}

// Courses of dressed stone: eight courses, each a run of blocks of varied length that
// wraps around the image, set in recessed mortar. Edges are roughened with noise and
// bevelled so the blocks catch light on their upper and left sides.
Image MakeWallImage(int size) {
  Image img(size, size);
  const int courses = 8;
  const int courseH = size / courses;
  const double unit = size / 256.0;
  const Color stones[] = {{168, 152, 128}, {150, 140, 124}, {176, 160, 140}, {140, 122, 104},
                          {160, 146, 120}, {132, 126, 118}, {182, 166, 136}, {156, 132, 112}};
  const Color mortar = {118, 112, 100};

  // Block boundaries per course, as x positions on the course's wrapped line.
  std::vector<std::vector<int>> edges(courses);
  for (int r = 0; r < courses; ++r) {
    const int offset = static_cast<int>(Hash01(r, 0, 11) * 64 * unit);
    int x = offset;
    edges[r].push_back(x);
    int k = 0;
    while (true) {
      const int w = static_cast<int>((44 + Hash01(r, ++k, 12) * 44) * unit);
      if (x + w > offset + size - static_cast<int>(32 * unit)) break;
      x += w;
      edges[r].push_back(x);
    }
    edges[r].push_back(offset + size);
  }

  for (int y = 0; y < size; ++y) {
    const int r = y / courseH;
    const double ly = y - r * courseH;
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      // Which block of the course, and where in it.
      const std::vector<int>& e = edges[r];
      int xs = x;
      if (xs < e.front()) xs += size;
      std::size_t b = 0;
      while (b + 2 < e.size() && xs >= e[b + 1]) ++b;
      const double left = xs - e[b], right = e[b + 1] - xs;
      const double top = ly + 0.5, bottom = courseH - ly - 0.5;
      const double rough = (TileFbm(u * 16, v * 16, 16, 3, 0.5, 21) - 0.5) * 5 * unit;
      const double dEdge = std::min(std::min(left, right), std::min(top, bottom)) + rough;
      const double mortarHalf = 2.2 * unit;

      const double grain = TileFbm(u * 8, v * 8, 8, 6, 0.55, 31 + static_cast<std::uint32_t>(b * 13 + r));
      const double speck = Hash01(x, y, 41);
      if (dEdge < mortarHalf) {
        const double m = 0.8 + 0.35 * TileFbm(u * 32, v * 32, 32, 2, 0.5, 51) + 0.1 * (speck - 0.5);
        img.at(x, y) = Pixel(Scale(mortar, m * (0.75 + 0.25 * SmoothStep(0, mortarHalf, dEdge))));
        continue;
      }
      const std::uint32_t id = static_cast<std::uint32_t>(r * 97 + b);
      Color c = stones[static_cast<int>(Hash01(static_cast<int>(id), 3, 61) * 8) % 8];
      c = Scale(c, 0.9 + 0.2 * Hash01(static_cast<int>(id), 5, 62));
      // Grain, a few darker veins, and speckle.
      double k = 0.72 + 0.55 * grain + 0.08 * (speck - 0.5);
      const double vein = std::abs(TileFbm(u * 4, v * 4, 4, 4, 0.5, 71) - 0.5);
      k *= 0.9 + 0.1 * SmoothStep(0.0, 0.04, vein);
      // Bevel: light from the upper left.
      const double bevelW = 5 * unit;
      const double inside = dEdge - mortarHalf;
      if (inside < bevelW) {
        const double t = 1 - inside / bevelW;
        double dir = 0;
        const double m = std::min(std::min(left, right), std::min(top, bottom));
        if (m == top || m == left) dir = 0.22;
        else dir = -0.3;
        k *= 1 + dir * t;
      }
      // Broad weathering across the wall.
      k *= 0.88 + 0.24 * TileFbm(u * 2, v * 2, 2, 3, 0.5, 81);
      img.at(x, y) = Pixel(Scale(c, k));
    }
  }
  return img;
}

// Water seen from above: deep and shallow tones from warped noise, a web of caustic
// light, and a few glints.
Image MakeWaterImage(int size) {
  Image img(size, size);
  const Color deep = {12, 58, 92}, shallow = {34, 112, 140}, light = {150, 215, 225};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      const double wx = TileFbm(u * 4, v * 4, 4, 4, 0.5, 101) - 0.5;
      const double wy = TileFbm(u * 4, v * 4, 4, 4, 0.5, 102) - 0.5;
      const double body = TileFbm(u * 4 + wx * 1.5, v * 4 + wy * 1.5, 4, 5, 0.55, 103);
      Color c = Mix3(deep, shallow, SmoothStep(0.25, 0.75, body));
      double f1, f2;
      TileWorley(u * 6 + wx * 0.8, v * 6 + wy * 0.8, 6, 104, f1, f2);
      const double caustic = 1 - SmoothStep(0.0, 0.14, f2 - f1);
      double f1b, f2b;
      TileWorley(u * 12 + wy * 1.2, v * 12 + wx * 1.2, 12, 105, f1b, f2b);
      const double fine = 1 - SmoothStep(0.0, 0.1, f2b - f1b);
      c = Mix3(c, light, 0.55 * caustic + 0.25 * fine * (0.5 + body));
      const double glint = SmoothStep(0.78, 0.92, TileFbm(u * 16, v * 16, 16, 2, 0.5, 106)) * caustic;
      c = Mix3(c, {235, 250, 255}, 0.6 * glint);
      img.at(x, y) = Pixel(c);
    }
  }
  return img;
}

// Brushed steel eaten by rust: streaked grey metal, rust patches of several browns with
// dark stained rims, and pitting inside the rust.
Image MakeRustImage(int size) {
  Image img(size, size);
  const Color steel = {132, 136, 140};
  const Color rustDark = {78, 38, 18}, rustMid = {150, 70, 28}, rustLight = {196, 116, 56};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      const double streak = TileFbm2(u * 2, v * 64, 2, 64, 3, 0.5, 201);
      double k = 0.82 + 0.3 * streak + 0.06 * (Hash01(x, y, 202) - 0.5);
      Color c = Scale(steel, k * (0.9 + 0.15 * TileFbm(u * 4, v * 4, 4, 4, 0.5, 203)));

      const double m = TileFbm(u * 4, v * 4, 4, 6, 0.55, 204) + 0.18 * (TileFbm(u * 32, v * 32, 32, 2, 0.5, 205) - 0.5);
      const double cover = SmoothStep(0.46, 0.56, m);
      const double rim = SmoothStep(0.40, 0.47, m) * (1 - SmoothStep(0.5, 0.6, m));
      c = Scale(c, 1 - 0.35 * rim);
      if (cover > 0) {
        const double tone = TileFbm(u * 8, v * 8, 8, 5, 0.6, 206);
        Color r = tone < 0.5 ? Mix3(rustDark, rustMid, SmoothStep(0.2, 0.5, tone))
                             : Mix3(rustMid, rustLight, SmoothStep(0.5, 0.8, tone));
        double f1, f2;
        TileWorley(u * 48, v * 48, 48, 207, f1, f2);
        const double pit = 1 - SmoothStep(0.05, 0.22, f1);
        r = Scale(r, (1 - 0.45 * pit * SmoothStep(0.55, 0.7, m)) * (0.9 + 0.2 * Hash01(x, y, 208)));
        c = Mix3(c, r, cover);
      }
      img.at(x, y) = Pixel(c);
    }
  }
  return img;
}

// A square-mesh grating: cells x cells holes with rounded corners between rounded steel
// bars. Holes are fully transparent; their colour is the bars' edge colour so filtering
// brings no dark fringe.
Image MakeGratingImage(int size, int cells) {
  Image img(size, size);
  const double cell = static_cast<double>(size) / cells;
  const double bar = cell * 0.22;
  const double halfHole = (cell - bar) / 2, radius = cell * 0.1;
  const Color metal = {150, 156, 162};
  auto sdf = [&](double px, double py) {  // signed distance to the hole edge, < 0 inside
    const double lx = std::fmod(px, cell) - cell / 2, ly = std::fmod(py, cell) - cell / 2;
    const double qx = std::abs(lx) - (halfHole - radius), qy = std::abs(ly) - (halfHole - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = sdf(px, py);
      const double u = static_cast<double>(x) / size, v = static_cast<double>(y) / size;
      // Rounded profile: brightest along the middle of a bar, with the light side up-left.
      const double gx = sdf(px + 0.5, py) - sdf(px - 0.5, py), gy = sdf(px, py + 0.5) - sdf(px, py - 0.5);
      const double t = Clamp01(d / (bar / 2));
      const double height = std::sin(t * kPi / 2);
      const double facing = -(gx * -0.7 + gy * -0.7);  // slope towards the light
      double k = 0.55 + 0.4 * height + 0.25 * facing * (1 - height);
      k *= 0.9 + 0.2 * TileFbm(u * 16, v * 16, 16, 3, 0.5, 301) + 0.05 * (Hash01(x, y, 302) - 0.5);
      Color c = Scale(metal, k);
      // Specks of rust where the bars cross and along them.
      const double rust = SmoothStep(0.62, 0.72, TileFbm(u * 8, v * 8, 8, 5, 0.55, 303));
      c = Mix3(c, {120, 64, 30}, 0.7 * rust);
      if (d < 0) {
        img.at(x, y) = Pixel(Scale(metal, 0.55), 0);
      } else {
        img.at(x, y) = Pixel(c, 255);
      }
    }
  }
  return img;
}

Image MakePuffSheet(int cellSize, int cols, int rows) {
  Image img(cellSize * cols, cellSize * rows, {0, 0, 0, 0});
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      const std::uint32_t seed = 400U + static_cast<std::uint32_t>(cy * cols + cx) * 17U;
      // A puff is a cluster of soft blobs around the cell's centre, broken up by noise.
      struct Blob {
        double x, y, r, w;
      };
      Blob blobs[7];
      const int n = 4 + static_cast<int>(Hash01(cx, cy, seed) * 4);
      for (int i = 0; i < n; ++i) {
        const double a = Hash01(i, 1, seed) * 2 * kPi, dist = Hash01(i, 2, seed) * 0.14;
        blobs[i] = {0.5 + std::cos(a) * dist, 0.5 + std::sin(a) * dist, 0.08 + Hash01(i, 3, seed) * 0.07,
                    0.5 + 0.4 * Hash01(i, 4, seed)};
      }
      for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
          const double u = (x + 0.5) / cellSize, v = (y + 0.5) / cellSize;
          double density = 0;
          for (int i = 0; i < n; ++i) {
            const double dx = u - blobs[i].x, dy = v - blobs[i].y;
            density += blobs[i].w * std::exp(-(dx * dx + dy * dy) / (2 * blobs[i].r * blobs[i].r));
          }
          const double detail = TileFbm(u * 4 + cx * 4, v * 4 + cy * 4, 64, 4, 0.55, seed + 3);
          density *= 0.4 + 1.2 * detail;
          // Window: nothing past 0.42 of the cell from its centre, so every border stays clear.
          const double r = std::hypot(u - 0.5, v - 0.5);
          density *= 1 - SmoothStep(0.26, 0.42, r);
          const double a = Clamp01(1 - std::exp(-2.2 * density));
          const double bright = 0.88 + 0.12 * Clamp01(density);
          const Color tint = {240 * bright, 246 * bright, 255 * bright};
          img.at(cx * cellSize + x, cy * cellSize + y) = Pixel(Scale(tint, a), a * 255);
        }
      }
    }
  }
  return img;
}

// Planks across the face, each of its own tone with grain along it, inside a frame of
// darker boards; a brace from corner to corner and a nail at each end of every board.
Image MakeCrateImage(int size) {
  Image img(size, size);
  const double unit = size / 128.0;
  const double frame = 14 * unit, brace = 7 * unit, gap = 1.2 * unit;
  const Color wood = {176, 128, 76}, dark = {120, 80, 44};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double u = px / size, v = py / size;
      const bool inFrame = px < frame || py < frame || px > size - frame || py > size - frame;
      // The brace runs from the lower-left to the upper-right corner of the inner square.
      const double diag = std::abs((px - frame) - (size - frame - py)) / std::sqrt(2.0);
      const bool inBrace = !inFrame && diag < brace;
      Color c = wood;
      double k;
      if (inFrame) {
        // Frame boards: grain along each board, a seam where they meet at the corners.
        const bool vertical = std::min(px, size - px) < std::min(py, size - py);
        const double along = vertical ? v : u, across = vertical ? u : v;
        k = 0.78 + 0.3 * TileFbm2(along * 2, across * 48, 2, 48, 4, 0.55, 501);
        c = dark;
      } else if (inBrace) {
        const double along = (u + (1 - v)) / 2;
        k = 0.8 + 0.3 * TileFbm2(along * 2, diag / size * 48, 2, 48, 4, 0.55, 502);
        k *= 1 - 0.25 * SmoothStep(brace - 1.5 * unit, brace, diag);  // its edges in shadow
        c = Scale(dark, 1.1);
      } else {
        // Five planks between the frame's top and bottom boards.
        const double inner = size - 2 * frame;
        const int plank = std::clamp(static_cast<int>((py - frame) / (inner / 5)), 0, 4);
        const double inPlank = (py - frame) - plank * (inner / 5);
        k = (0.82 + 0.12 * Hash01(plank, 0, 503)) * (0.8 + 0.35 * TileFbm2(u * 2, v * 40, 2, 40, 5, 0.55, 504));
        if (inPlank < gap || inner / 5 - inPlank < gap) k *= 0.45;  // the dark gap between planks
      }
      k *= 0.95 + 0.1 * Hash01(x, y, 505);
      // Nails near the ends of the frame boards.
      for (const double nx : {frame / 2, size - frame / 2})
        for (const double ny : {frame / 2, size - frame / 2, static_cast<double>(size) / 2})
          if (std::hypot(px - nx, py - ny) < 2.2 * unit) c = {70, 70, 74}, k = 1.0;
      img.at(x, y) = Pixel(Scale(c, k));
    }
  }
  return img;
}

Image MakeSparkSheet(int size, int cols, int rows) {
  Image img(size, size, {0, 0, 0, 0});
  const double cw = static_cast<double>(size) / cols, ch = static_cast<double>(size) / rows;
  const double radius = 0.42 * std::min(cw, ch);  // nothing reaches past this from the centre
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int cx = std::min(static_cast<int>((x + 0.5) / cw), cols - 1);
      const int cy = std::min(static_cast<int>((y + 0.5) / ch), rows - 1);
      const int k = cy * cols + cx;
      // Position from the cell's centre, in units of the radius.
      const double dx = (x + 0.5 - (cx + 0.5) * cw) / radius, dy = (y + 0.5 - (cy + 0.5) * ch) / radius;
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      const double size01 = 0.75 + 0.25 * Hash01(k, 0, 601);
      double density = std::exp(-r * r / (2 * 0.2 * 0.2 * size01));  // the bright core
      switch ((cx + cy) % 4) {  // each row and column shows all four shapes
        case 0:  // a soft disc
          density += 0.8 * (1 - SmoothStep(0.45 * size01, 0.75 * size01, r));
          break;
        case 1: {  // a star of four or five points
          const int points = 4 + static_cast<int>(Hash01(k, 1, 602) * 2);
          const double spike = std::pow(std::abs(std::cos(a * points / 2)), 12);
          density += spike * (1 - SmoothStep(0.1, 0.85 * size01, r));
          break;
        }
        case 2:  // a ring
          density += 0.8 * std::exp(-std::pow((r - 0.55 * size01) / 0.08, 2));
          break;
        default:  // a thin cross
          density += (std::exp(-dx * dx / 0.004) + std::exp(-dy * dy / 0.004)) * (1 - SmoothStep(0.2, 0.9 * size01, r));
          break;
      }
      density *= 1 - SmoothStep(0.8, 1.0, r);  // nothing at or past the radius
      const double alpha = Clamp01(density);
      const Color tint = {255, 250, 235};
      img.at(x, y) = Pixel(Scale(tint, alpha), alpha * 255);
    }
  }
  return img;
}

}  // namespace velvik_tools
