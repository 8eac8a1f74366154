// Three pools of 1000 particles drawn and updated per frame in a real context, through the
// framework (GenGenericParticle with the demo's behaviour), beside a bare loop that issues
// the same GL calls per particle and the same update without the framework. Reports the
// time per particle of each and their ratio. Measures only; nothing is asserted.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "app/cascata.h"
#include "app/resources.h"
#include "bench/bench_window.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

// Each benchmark iteration updates and draws kPools × kPerPool = 3000 particles, and the
// per_particle counters divide by this count.
constexpr std::int32_t kPerPool = 1000;
constexpr int kPools = 3;
// Spout k is where pool k's particles start. The three spouts are 15 units apart along x, so the
// pools sit side by side.
const TGLVector kSpouts[kPools] = {{-15, 0, 0}, {0, 0, 0}, {15, 0, 0}};
// Index k pairs this pool with kSpouts[k] in both benchmarks.
TGenericParticle* const kPool[kPools] = {&P, &P1, &P2};

// Builds a white 64 x 32 RGBA sheet whose alpha varies from texel to texel, so the alpha test and
// blending get varied input. The bare loop reads it as 8 columns by 4 rows of 8 x 8-texel cells.
// The sheet is left bound.
GLuint MakeSheet() {
  static unsigned char texels[64 * 32 * 4];
  for (int i = 0; i < 64 * 32; ++i) {
    texels[4 * i + 0] = texels[4 * i + 1] = texels[4 * i + 2] = 255;
    texels[4 * i + 3] = static_cast<unsigned char>((i * 37) & 255);
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  return tex;
}

// Sets a fixed 800 x 600 perspective view, 40 units back and tilted 20 degrees, with texturing on
// and lighting off. Both benchmarks call it first, so they draw under the same matrices and state.
void SetUpFrame() {
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.05, 0.05, -0.0375, 0.0375, 0.1, 500);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, -2, -40);
  glRotatef(20, 1, 0, 0);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
}

void ArmPools() {
  for (TGenericParticle* pool : kPool) {
    // Zeroing before SetGenericParticle means each benchmark starts from freshly armed pools
    // rather than from the particles a previous run left.
    std::memset(pool, 0, sizeof *pool);
    SetGenericParticle(*pool, ColTab, kPerPool, 0.1f, GLVector(0, -9.81, 0));
  }
}

void BM_Framework(benchmark::State& state) {
  // range(0) is the particle type passed by Arg() in the registrations below.
  const auto type = static_cast<std::int32_t>(state.range(0));
  SetUpFrame();
  ArmPools();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int k = 0; k < kPools; ++k)
      GenGenericParticle(*kPool[k], kPerPool, kSpouts[k], 1.5f, type, 8, 4, Cascata);
    // glFinish makes the timed iteration wait until the frame is drawn, not just until the calls
    // are queued.
    glFinish();
  }
  // kIsRate divides the particle count by the elapsed seconds and kInvert flips the result, giving
  // seconds per particle: 100 iterations in 1 s is 300000 particles, about 3.3 microseconds each.
  state.counters["per_particle"] = benchmark::Counter(
      double(state.iterations()) * kPools * kPerPool,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same calls per particle, written out by hand over plain arrays.
struct Bare {
  // Every slot is set true below and never cleared here, so all particles are drawn every frame.
  bool active;
  // pos is relative to the spout. Each frame, gravity is added to vel and life drops by fade.
  float life, fade, col[3], pos[3], vel[3], gravity[3], rot;
};
Bare g_bare[kPools][kPerPool];

void BM_Bare(benchmark::State& state) {
  const auto type = static_cast<std::int32_t>(state.range(0));
  SetUpFrame();
  ArmPools();
  for (int k = 0; k < kPools; ++k)
    for (int i = 0; i < kPerPool; ++i) {
      // The bare array starts from the life, fade, colour, velocity and rotation that ArmPools
      // gave the framework's pools, with every particle at the spout itself.
      const GLParticle2& q = (*kPool[k])[i];
      g_bare[k][i] = {true, q.Life, q.Fade, {q.Col.R, q.Col.G, q.Col.B}, {0, 0, 0},
                      {q.Vel.X, q.Vel.Y, q.Vel.Z}, {0, -9.81f, 0}, q.Rot};
    }
  // The blend factors depend only on the type, so they are chosen once, outside the timed loop.
  const GLenum src = type == PARTICLE_BLEND2 ? GL_CONSTANT_COLOR : GL_ONE;
  const GLenum dst = type == PARTICLE_BLEND2 ? GL_ONE_MINUS_SRC_COLOR : GL_ONE_MINUS_SRC_ALPHA;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int k = 0; k < kPools; ++k)
      for (int i = 0; i < kPerPool; ++i) {
        Bare& q = g_bare[k][i];
        if (!q.active) continue;
        const float x = kSpouts[k].X + q.pos[0], y = kSpouts[k].Y + q.pos[1],
                    z = kSpouts[k].Z + q.pos[2];
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
        glBlendColor(q.col[0], q.col[1], q.col[2], q.life);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glAlphaFunc(GL_GREATER, 0);
        glEnable(GL_ALPHA_TEST);
        glColor4f(q.col[0], q.col[1], q.col[2], q.life);
        GLfloat m[16];
        glPushMatrix();
        glTranslatef(x, y, z);
        glPushMatrix();
        // Overwriting the upper-left 3 x 3 of the column-major modelview with the identity drops
        // its rotation and keeps its translation, so the quad faces the viewer. The z rotation
        // after it spins the quad in the screen plane.
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int c = 0; c < 3; ++c)
          for (int r = 0; r < 3; ++r) m[4 * c + r] = c == r ? 1.0f : 0.0f;
        glLoadMatrixf(m);
        glRotatef(q.rot, 0, 0, 1);
        // Particle i picks one cell of the 8 by 4 sheet. For i = 13, s0 = 5/8 = 0.625 and t1 = 1 -
        // 1/4 = 0.75, so the quad spans s 0.625 to 0.75 and t 0.5 to 0.75.
        const float s0 = float(i % 8) / 8, t1 = 1 - float(i % 4) / 4;
        glPushMatrix();
        glTranslatef(0, 0, 0);
        glBegin(GL_QUADS);
        glTexCoord2f(s0, t1 - 0.25f);
        glVertex3f(-0.75f, -0.75f, 0);
        glTexCoord2f(s0 + 0.125f, t1 - 0.25f);
        glVertex3f(0.75f, -0.75f, 0);
        glTexCoord2f(s0 + 0.125f, t1);
        glVertex3f(0.75f, 0.75f, 0);
        glTexCoord2f(s0, t1);
        glVertex3f(-0.75f, 0.75f, 0);
        glEnd();
        glPopMatrix();
        glPopMatrix();
        glPopMatrix();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_ALPHA_TEST);
        // The waterfall step, without the framework.
        const int colour = Random(11);
        for (int a = 0; a < 3; ++a) {
          // The position moves by a 250th of the velocity, then gravity is added to the velocity
          // for the next frame.
          q.pos[a] += q.vel[a] / 250.0f;
          q.vel[a] += q.gravity[a];
        }
        q.life -= q.fade;
        // y is the world height taken before this frame's move. A particle that runs out of life,
        // or sits more than 4 units below its spout, is respawned.
        if (q.life < 0 || y < -4) {
          q.life = 1;
          // If Random(100) returns 50, fade is 0.053, so a fresh particle lasts about 19 frames.
          q.fade = static_cast<float>(Random(100) / 1000.0 + 0.003);
          q.pos[0] = q.pos[1] = q.pos[2] = 0;
          q.vel[0] = float(Random(40) - 20);
          q.vel[1] = float(Random(60) - 30);
          q.vel[2] = float(Random(30) - 15) + 75;
          q.col[0] = ColTab[colour].R;
          q.col[1] = ColTab[colour].G;
          q.col[2] = ColTab[colour].B;
        }
      }
    glFinish();
  }
  state.counters["per_particle"] = benchmark::Counter(
      double(state.iterations()) * kPools * kPerPool,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// UseRealTime reports wall time, so the waits inside glFinish count. Each type gets its own row.
BENCHMARK(BM_Framework)->Arg(PARTICLE_NORMAL)->Arg(PARTICLE_BLEND2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare)->Arg(PARTICLE_NORMAL)->Arg(PARTICLE_BLEND2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // OO_Tabular prints the per_particle counter as its own column.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  // The table is printed first. Only iteration runs with at least one iteration are kept, keyed as
  // function/args to match the names main looks up; aggregate rows are skipped.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
  }
  // Time per iteration in each run's unit, which is milliseconds for both benchmarks, so the
  // ratios have no unit.
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The window supplies the GL context that MakeSheet and every benchmark need; without it the
  // program exits with 1.
  if (!OpenBenchWindow("velvik particle bench")) return 1;
  const GLuint sheet = MakeSheet();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A ratio is printed only when both the framework run and the bare run for that argument were
  // recorded and the bare time is positive.
  for (const char* arg : {"1", "6"}) {
    const auto f = reporter.seconds.find(std::string("BM_Framework/") + arg);
    const auto b = reporter.seconds.find(std::string("BM_Bare/") + arg);
    if (f != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
      std::printf("type %s: framework / bare loop = %.2f\n", arg, f->second / b->second);
  }
  glDeleteTextures(1, &sheet);
  DeleteOGLWindow();
  benchmark::Shutdown();
  return 0;
}
