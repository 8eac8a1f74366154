// BitmapToRegion on a 4000 x 1000 picture of alternating opaque and key-colour columns
// (2000 one-pixel runs per row, a region batch per row), beside a bare scan that finds the
// same runs in the same pixels already in memory. Prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/image_writers.h"
#include "velvik/velvik.h"

namespace {

constexpr int kW = 4000, kH = 1000;

const std::string& Picture() {
  static const std::string path = [] {
    const auto p = std::filesystem::temp_directory_path() / ("velvik-region-bench-" + std::to_string(getpid()) + ".bmp");
    velvik_tools::Image img(kW, kH, {32, 64, 96, 255});
    for (int y = 0; y < kH; ++y)
      for (int x = 1; x < kW; x += 2) img.at(x, y) = {255, 0, 255, 255};
    velvik_tools::WriteBmp24(p.string(), img);
    return p.string();
  }();
  return path;
}

void BM_BitmapToRegion(benchmark::State& state) {
  const std::string& path = Picture();
  for (auto _ : state) {
    HRGN r = velvik::BitmapToRegion(path.c_str(), velvik::BUTTON_TRANSCOLOR, velvik::BUTTON_TOLERANCE);
    benchmark::DoNotOptimize(r);
    DeleteObject(r);
  }
}
BENCHMARK(BM_BitmapToRegion)->Unit(benchmark::kMillisecond);

// The same pixels as 32-bit values, scanned for runs of non-key colour.
void BM_BareScan(benchmark::State& state) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH, 0x00204060);
  for (int y = 0; y < kH; ++y)
    for (int x = 1; x < kW; x += 2) px[static_cast<std::size_t>(y) * kW + x] = 0x00FF00FF;
  for (auto _ : state) {
    std::size_t runs = 0;
    for (int y = 0; y < kH; ++y) {
      const std::uint32_t* row = px.data() + static_cast<std::size_t>(y) * kW;
      int x = 0;
      while (x < kW) {
        const int x0 = x;
        while (x < kW && (row[x] & 0xFFFFFF) != 0xFF00FF) ++x;
        runs += x > x0;
        ++x;
      }
    }
    benchmark::DoNotOptimize(runs);
  }
}
BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio.
class Reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double region = reporter.times["BM_BitmapToRegion"], scan = reporter.times["BM_BareScan"];
  if (region > 0 && scan > 0) std::printf("BitmapToRegion / bare scan: %.1f\n", region / scan);
  std::filesystem::remove(Picture());
  benchmark::Shutdown();
  return 0;
}
