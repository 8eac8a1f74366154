// InitText building its 255 glyph lists in a real context, beside FreeType alone opening
// the same face and loading and decomposing the same 255 outlines. Reports the time of
// each and their ratio. Measures only; nothing is asserted.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/gdi32/font_face.h"
#include "platform/gdi32/font_object.h"
#include "platform/opengl32/font_glyphs.h"
#include "bench/bench_window.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

// Args 0 and 5 become text depths 0 and 0.5. Each iteration times one InitText with its 255
// glyphs, plus a glFinish.
void BM_InitText(benchmark::State& state) {
  const float depth = static_cast<float>(state.range(0)) / 10.0f;
  for (auto _ : state) {
    InitText(depth, 0, 0, 2);
    glFinish();
    // Outside the timing, the 256 lists from Base are deleted and the default font is put back in
    // DCWindow. The font that SelectObject returns is deleted, so the next InitText builds
    // everything again.
    state.PauseTiming();
    glDeleteLists(Base, 256);
    DeleteObject(SelectObject(DCWindow, platform::DefaultFont()));
    state.ResumeTiming();
  }
  // per_glyph divides by 255 glyphs per iteration and inverts the rate, giving seconds per glyph.
  state.counters["per_glyph"] =
      benchmark::Counter(double(state.iterations()) * 255, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// These outline callbacks count segments into the long passed as user data. Returning 0 lets
// FreeType go on decomposing.
int Count(const FT_Vector*, void* n) { return ++*static_cast<long*>(n), 0; }
int Count2(const FT_Vector*, const FT_Vector*, void* n) { return ++*static_cast<long*>(n), 0; }
int Count3(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* n) { return ++*static_cast<long*>(n), 0; }

void BM_FreeTypeAlone(benchmark::State& state) {
  LOGFONTA lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  platform::FontFaceChoice choice;
  // The face is chosen from a 12-pixel bold request; if none is found, the run is skipped with an
  // error.
  if (!platform::ChooseFontFace(lf, &choice)) {
    state.SkipWithError("no face");
    return;
  }
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Count;
  funcs.line_to = &Count;
  funcs.conic_to = &Count2;
  funcs.cubic_to = &Count3;
  long segments = 0;
  for (auto _ : state) {
    FT_Face face = nullptr;
    // The face is opened and closed every iteration, so opening counts in the time. A failed open
    // ends the loop early.
    if (FT_New_Face(platform::FreeTypeLibrary(), choice.file.c_str(), choice.index, &face) != 0) break;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    for (std::uint32_t code = 0; code < 255; ++code) {
      const FT_UInt index = FT_Get_Char_Index(face, platform::Cp1252ToUnicode(static_cast<std::uint8_t>(code)));
      // Unscaled, unhinted outlines with no bitmaps leave only loading and decomposing to be
      // timed. Codes 0 to 254 are read as Windows-1252 and mapped to Unicode first.
      if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
    }
    FT_Done_Face(face);
  }
  // Keeps the count live so the decomposition cannot be dropped.
  benchmark::DoNotOptimize(segments);
  state.counters["per_glyph"] =
      benchmark::Counter(double(state.iterations()) * 255, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_InitText)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeAlone)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!OpenBenchWindow("velvik text bench")) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Each InitText depth is divided by the single FreeType run; a missing or zero FreeType time
  // prints nothing.
  const auto ft = reporter.seconds.find("BM_FreeTypeAlone");
  for (const char* arg : {"0", "5"}) {
    const auto it = reporter.seconds.find(std::string("BM_InitText/") + arg);
    if (it != reporter.seconds.end() && ft != reporter.seconds.end() && ft->second > 0)
      std::printf("InitText (depth %s/10) / FreeType alone = %.2f\n", arg, it->second / ft->second);
  }
  DeleteOGLWindow();
  benchmark::Shutdown();
  return 0;
}
