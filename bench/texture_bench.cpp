// Decoding speed of the image readers (the TGA reader, LoadImageA's BMP reader) beside
// stb_image decoding the same files in the same run. Throughput is decoded pixel bytes per
// second; the ratios velvik / stb_image are printed at the end.
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/win32.h"
#include "tools/lib/image_writers.h"
#include "velvik/texture/tga.h"

namespace {

// Each picture is 2048 x 2048, which is 4194304 pixels: 16 MiB decoded at 32 bits, 12 MiB at 24.
constexpr int kSide = 2048;

struct Files {
  std::string dir, tgaRle, tgaRaw, bmp24;
};

// A photo-like mix: long runs of one colour in some stretches, noise in others.
velvik_tools::Image Picture(bool alpha) {
  // Blocks of 64 x 64 alternate flat and noisy like a checkerboard. A flat block's colour changes
  // only every 8 rows, so its rows are 64-pixel runs. At y = 16, v = 0x020406, giving bytes 0x06,
  // 0x04, 0x02. The fixed seed yields the same picture on every call.
  velvik_tools::Image img(kSide, kSide);
  std::uint32_t seed = 12345;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const bool flat = ((x / 64) + (y / 64)) % 2 == 0;
      const std::uint32_t v = flat ? static_cast<std::uint32_t>(y / 8) * 0x010203u : seed >> 8;
      // With alpha, flat blocks are opaque and noisy ones take their alpha from the noise.
      img.at(x, y) = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                      static_cast<std::uint8_t>(alpha ? (flat ? 255 : v >> 4) : 255)};
    }
  return img;
}

const Files& TheFiles() {
  // The files are written once, on the first call, into a folder named by the process id; any
  // failed write ends the program with 1.
  static const Files files = [] {
    Files f;
    f.dir = (std::filesystem::temp_directory_path() / ("velvik-texture-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(f.dir);
    f.tgaRle = f.dir + "/rle32.tga";
    f.tgaRaw = f.dir + "/raw24.tga";
    f.bmp24 = f.dir + "/image24.bmp";
    const velvik_tools::Image rgba = Picture(true), rgb = Picture(false);
    // The 32-bit picture with alpha goes to the run-length TGA, and the 24-bit one goes to the raw
    // TGA and the BMP.
    if (!velvik_tools::WriteTga(f.tgaRle, rgba, {32, true, false}) ||
        !velvik_tools::WriteTga(f.tgaRaw, rgb, {24, false, false}) || !velvik_tools::WriteBmp24(f.bmp24, rgb)) {
      std::fprintf(stderr, "texture_bench: cannot write the images in %s\n", f.dir.c_str());
      std::exit(1);
    }
    return f;
  }();
  return files;
}

void VelvikTga(benchmark::State& state, const std::string& path) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    velvik::TGATexture t{};
    if (!velvik::LoadTGA(t, path.c_str())) {
      // Returning before SetBytesProcessed leaves the run with no rate, so the reporter drops it.
      state.SkipWithError("LoadTGA failed");
      return;
    }
    // Decoded bytes are width × height × bytes per pixel, for example 2048 × 2048 × 4 for the
    // 32-bit TGA.
    bytes = std::size_t{t.Width} * t.Height * (t.Bpp / 8);
    benchmark::DoNotOptimize(t.ImageData);
    std::free(t.ImageData);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void StbLoad(benchmark::State& state, const std::string& path) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    // Asking for zero channels keeps the file's own channel count n, which the byte count then
    // uses.
    unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 0);
    if (!p) {
      state.SkipWithError("stbi_load failed");
      return;
    }
    bytes = static_cast<std::size_t>(w) * h * n;
    benchmark::DoNotOptimize(p);
    stbi_image_free(p);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void VelvikBmp(benchmark::State& state, const std::string& path) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // LR_CREATEDIBSECTION returns a DIB section whose bmBits points at the decoded pixels.
    // GetObjectA fills bm with its size and depth.
    const HANDLE bmp = LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    BITMAP bm{};
    if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) {
      state.SkipWithError("LoadImageA failed");
      return;
    }
    bytes = static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight * (bm.bmBitsPixel / 8);
    benchmark::DoNotOptimize(bm.bmBits);
    DeleteObject(bmp);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Each benchmark binds one reader to one file; TheFiles() returns the cached paths.
void BM_TgaRle32_Velvik(benchmark::State& s) { VelvikTga(s, TheFiles().tgaRle); }
void BM_TgaRle32_Stb(benchmark::State& s) { StbLoad(s, TheFiles().tgaRle); }
void BM_TgaRaw24_Velvik(benchmark::State& s) { VelvikTga(s, TheFiles().tgaRaw); }
void BM_TgaRaw24_Stb(benchmark::State& s) { StbLoad(s, TheFiles().tgaRaw); }
void BM_Bmp24_Velvik(benchmark::State& s) { VelvikBmp(s, TheFiles().bmp24); }
void BM_Bmp24_Stb(benchmark::State& s) { StbLoad(s, TheFiles().bmp24); }

BENCHMARK(BM_TgaRle32_Velvik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaRle32_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaRaw24_Velvik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TgaRaw24_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp24_Velvik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp24_Stb)->Unit(benchmark::kMillisecond);

// Keeps each run's throughput so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // A run that stopped with an error returned before setting its bytes processed.
      auto it = r.counters.find("bytes_per_second");
      // Only positive bytes_per_second values are kept, keyed by benchmark name.
      if (it != r.counters.end() && it->second.value > 0) rate_[r.benchmark_name()] = it->second.value;
    }
  }
  void PrintRatios() const {
    std::printf("\nthroughput, velvik / stb_image (above 1: velvik faster)\n");
    for (const char* name : {"TgaRle32", "TgaRaw24", "Bmp24"}) {
      const auto v = rate_.find(std::string("BM_") + name + "_Velvik");
      const auto s = rate_.find(std::string("BM_") + name + "_Stb");
      // A pair with a missing side, or a stb rate that is not positive, is left out.
      if (v == rate_.end() || s == rate_.end() || s->second <= 0) continue;
      // Rates print in decimal megabytes; 400 MB/s against 200 MB/s gives ratio 2.00.
      std::printf("  %-9s %7.1f MB/s vs %7.1f MB/s  ratio %.2f\n", name, v->second / 1e6, s->second / 1e6,
                  v->second / s->second);
    }
  }

 private:
  std::map<std::string, double> rate_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // An unknown flag ends the program with 1 before any file is written.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Writing the pictures here keeps that work out of every timed run.
  TheFiles();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  // TheFiles() returns the folder already written, which is removed together with its three files.
  std::filesystem::remove_all(TheFiles().dir);
  return 0;
}
