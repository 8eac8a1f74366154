// Writes the demo's five images into the directory given as the only argument (default:
// the current directory). The pictures are computed, the same on every run.
#include <cstdio>
#include <string>

#include "tools/lib/image_writers.h"
#include "tools/lib/procedural.h"

using namespace velvik_tools;

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  if (!dir.empty() && dir.back() != '/') dir += '/';

  struct Output {
    const char* name;
    bool ok;
  };
  const Output outputs[] = {
      {"muro01.bmp", WriteBmp24(dir + "muro01.bmp", MakeWallImage(256))},
      {"water4.bmp", WriteBmp24(dir + "water4.bmp", MakeWaterImage(256))},
      {"CloudsParticles4.tga",
       WriteTga(dir + "CloudsParticles4.tga", MakePuffSheet(64, 8, 4), {.bits = 32, .rle = true})},
      {"metal_shovelrust-01_df_.tga",
       WriteTga(dir + "metal_shovelrust-01_df_.tga", MakeRustImage(256), {.bits = 24, .rle = false})},
      {"rete00_1.tga", WriteTga(dir + "rete00_1.tga", MakeGratingImage(256, 4), {.bits = 32, .rle = false})},
  };
  int failed = 0;
  for (const Output& o : outputs) {
    if (!o.ok) {
      std::fprintf(stderr, "make_images: could not write %s%s\n", dir.c_str(), o.name);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
