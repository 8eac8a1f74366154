// Writes a set of images into a directory. The pictures are computed, the same on every run.
//   make_images [dir] [demo|examples]
//     demo       the demo's five images (the default)
//     examples   the examples' images: crate.bmp (the cube's texture) and fountain.tga (the
//                fountain's sprite sheet, 4 cells across and 3 down)
// dir defaults to the current directory.
#include <cstdio>
#include <iterator>
#include <string>

#include "tools/lib/image_writers.h"
#include "tools/lib/procedural.h"

using namespace velvik_tools;

namespace {

struct Output {
  const char* name;
  bool ok;
};

int Report(const std::string& dir, const Output* begin, const Output* end) {
  int failed = 0;
  for (const Output* o = begin; o != end; ++o) {
    if (!o->ok) {
      std::fprintf(stderr, "make_images: could not write %s%s\n", dir.c_str(), o->name);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

int WriteDemo(const std::string& dir) {
  const Output outputs[] = {
      {"muro01.bmp", WriteBmp24(dir + "muro01.bmp", MakeWallImage(256))},
      {"water4.bmp", WriteBmp24(dir + "water4.bmp", MakeWaterImage(256))},
      {"CloudsParticles4.tga",
       WriteTga(dir + "CloudsParticles4.tga", MakePuffSheet(64, 8, 4), {.bits = 32, .rle = true})},
      {"metal_shovelrust-01_df_.tga",
       WriteTga(dir + "metal_shovelrust-01_df_.tga", MakeRustImage(256), {.bits = 24, .rle = false})},
      {"rete00_1.tga", WriteTga(dir + "rete00_1.tga", MakeGratingImage(256, 4), {.bits = 32, .rle = false})},
  };
  return Report(dir, std::begin(outputs), std::end(outputs));
}

int WriteExamples(const std::string& dir) {
  const Output outputs[] = {
      {"crate.bmp", WriteBmp24(dir + "crate.bmp", MakeCrateImage(128))},
      {"fountain.tga", WriteTga(dir + "fountain.tga", MakeSparkSheet(256, 4, 3), {.bits = 32, .rle = true})},
  };
  return Report(dir, std::begin(outputs), std::end(outputs));
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const std::string set = argc > 2 ? argv[2] : "demo";
  if (set == "demo") return WriteDemo(dir);
  if (set == "examples") return WriteExamples(dir);
  std::fprintf(stderr, "make_images: unknown set '%s' (demo or examples)\n", set.c_str());
  return 2;
}
