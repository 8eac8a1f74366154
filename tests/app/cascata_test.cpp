// The waterfall behaviour: its draws, the strict rebirth tests, the ranges of a rebirth,
// the first generation's lifetime, and a reborn particle's next drawing position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/cascata.h"
#include "app/resources.h"
#include "tests/support/window_fixture.h"

using namespace velvik;

namespace {

std::vector<std::int32_t> g_asked;
std::vector<std::int32_t> g_answers;
std::size_t g_next = 0;
// Logs each draw and answers from g_answers in turn, or with the real draw once they run out.
std::int32_t Scripted(std::int32_t n) {
  g_asked.push_back(n);
  return g_next < g_answers.size() ? g_answers[g_next++] : RandomDraw(n);
}

class CascataTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    g_asked.clear();
    g_answers.clear();
    g_next = 0;
    RandomHook = Scripted;
  }
  void TearDown() override { RandomHook = nullptr; }
  static TGenericParticle pool;
};
TGenericParticle CascataTest::pool{};

GLParticle2 Moving() {
  GLParticle2 q{};
  q.Active = LongTrue;
  q.Life = 0.5f;
  q.Fade = 0.01f;
  q.Col = {0.1f, 0.2f, 0.3f};
  q.Pos = {1.0f, 2.0f, 3.0f};
  q.Vel = {25.0f, -50.0f, 75.0f};
  q.Gravity = {0.0f, -9.81f, 0.5f};
  q.Rot = 45.0f;
  return q;
}

TEST_F(CascataTest, StepsByTheOldVelocityThenAppliesGravityAndFade) {
  pool[7] = Moving();
  TGLVector drawn{0.0f, 0.0f, 0.0f};
  Cascata(pool, drawn, 7);
  const GLParticle2& q = pool[7];
  EXPECT_EQ(g_asked, std::vector<std::int32_t>{11});
  EXPECT_FLOAT_EQ(q.Pos.X, 1.0f + 0.1f);
  EXPECT_FLOAT_EQ(q.Pos.Y, 2.0f - 0.2f);
  EXPECT_FLOAT_EQ(q.Pos.Z, 3.0f + 0.3f);
  EXPECT_FLOAT_EQ(q.Vel.X, 25.0f);
  EXPECT_FLOAT_EQ(q.Vel.Y, -59.81f);
  EXPECT_FLOAT_EQ(q.Vel.Z, 75.5f);
  EXPECT_FLOAT_EQ(q.Life, 0.49f);
  // Colour, rotation, gravity and Active are not touched without a rebirth.
  EXPECT_EQ(q.Col.R, 0.1f);
  EXPECT_EQ(q.Rot, 45.0f);
  EXPECT_EQ(q.Gravity.Y, -9.81f);
  EXPECT_EQ(q.Active, LongTrue);
}

TEST_F(CascataTest, RebirthTestsAreStrictAndUseTheDrawnHeight) {
  struct Case {
    const char* what;
    float life, fade;  // life after the step is life - fade
    float drawn_y;     // the height the particle was drawn at
    float own_y;       // the particle's own offset, which the test must ignore
    bool reborn;
  };
  const float below4 = std::nextafter(-4.0f, -5.0f);
  const Case cases[] = {
      {"drawn exactly at -4", 0.5f, 0.01f, -4.0f, 0.0f, false},
      {"drawn just below -4", 0.5f, 0.01f, below4, 0.0f, true},
      {"life reaches exactly 0", 0.25f, 0.25f, 0.0f, 0.0f, false},
      {"life just below 0", 0.25f, std::nextafter(0.25f, 1.0f), 0.0f, 0.0f, true},
      {"own offset low, drawn high", 0.5f, 0.01f, 10.0f, -100.0f, false},
      {"own offset high, drawn low", 0.5f, 0.01f, -4.5f, 100.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_asked.clear();
    GLParticle2 q = Moving();
    q.Life = c.life;
    q.Fade = c.fade;
    q.Pos.Y = c.own_y;
    pool[3] = q;
    TGLVector drawn{0.0f, c.drawn_y, 0.0f};
    Cascata(pool, drawn, 3);
    EXPECT_EQ(pool[3].Life == 1.0f, c.reborn);
    EXPECT_EQ(g_asked.size(), c.reborn ? 5u : 1u);
    EXPECT_EQ(drawn.Y, c.drawn_y);  // the drawn position is only read
  }
}

TEST_F(CascataTest, RebirthDrawsInOrderAndStaysInItsRanges) {
  // Answers for Random(11), Random(100), Random(40), Random(60), Random(30).
  struct Case {
    std::int32_t draws[5];
    float fade, vx, vy, vz;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 0.003f, -20.0f, -30.0f, 60.0f},
      {{10, 99, 39, 59, 29}, 0.102f, 19.0f, 29.0f, 89.0f},
      {{5, 40, 20, 30, 15}, 0.043f, 0.0f, 0.0f, 75.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws[0]);
    g_asked.clear();
    g_answers.assign(std::begin(c.draws), std::end(c.draws));
    g_next = 0;
    GLParticle2 q = Moving();
    q.Life = -1.0f;
    pool[4000] = q;
    TGLVector drawn{0.0f, 0.0f, 0.0f};
    Cascata(pool, drawn, 4000);
    const GLParticle2& r = pool[4000];
    EXPECT_EQ(g_asked, (std::vector<std::int32_t>{11, 100, 40, 60, 30}));
    EXPECT_EQ(r.Life, 1.0f);
    EXPECT_EQ(r.Fade, c.fade);
    EXPECT_EQ(r.Pos.X, 0.0f);
    EXPECT_EQ(r.Pos.Y, 0.0f);
    EXPECT_EQ(r.Pos.Z, 0.0f);
    EXPECT_EQ(r.Vel.X, c.vx);
    EXPECT_EQ(r.Vel.Y, c.vy);
    EXPECT_EQ(r.Vel.Z, c.vz);
    EXPECT_EQ(r.Col.R, ColTab[c.draws[0]].R);
    EXPECT_EQ(r.Col.G, ColTab[c.draws[0]].G);
    EXPECT_EQ(r.Col.B, ColTab[c.draws[0]].B);
    EXPECT_EQ(r.Active, LongTrue);
    EXPECT_EQ(r.Rot, 45.0f);
    EXPECT_EQ(r.Gravity.Y, -9.81f);
  }
}

TEST_F(CascataTest, RealRebirthsNeverUseTheLastPaletteEntry) {
  RandomHook = nullptr;
  std::vector<int> used(12, 0);
  for (int n = 0; n < 5000; ++n) {
    GLParticle2 q = Moving();
    q.Life = -1.0f;
    pool[1] = q;
    TGLVector drawn{0.0f, 0.0f, 0.0f};
    Cascata(pool, drawn, 1);
    int k = 0;
    while (k < 12 && pool[1].Col.R != ColTab[k].R) ++k;
    ASSERT_LT(k, 12);
    ++used[static_cast<std::size_t>(k)];
    ASSERT_GE(pool[1].Vel.Z, 60.0f);
    ASSERT_LE(pool[1].Vel.Z, 89.0f);
  }
  for (int k = 0; k <= 10; ++k) EXPECT_GT(used[static_cast<std::size_t>(k)], 0) << k;
  EXPECT_EQ(used[11], 0);
}

TEST_F(CascataTest, FirstGenerationIsRebornWithin34Calls) {
  // Armed as the demo arms its pools, the slowest fade (0.003) forced on every particle,
  // and kept high so only its life can end it.
  g_answers.assign(1000 * 5, 0);
  for (std::size_t k = 2; k < g_answers.size(); k += 5) g_answers[k] = g_answers[k + 1] = 25;
  SetGenericParticle(pool, ColTab, 1000, 0.1f, TGLVector{0.0f, 0.0f, 0.0f});
  std::vector<int> reborn_at(1000, 0);
  for (int call = 1; call <= 34; ++call)
    for (int i = 0; i < 1000; ++i) {
      const bool before = pool[i].Life == 1.0f;
      TGLVector drawn = pool[i].Pos;
      Cascata(pool, drawn, i);
      if (!before && pool[i].Life == 1.0f && reborn_at[static_cast<std::size_t>(i)] == 0)
        reborn_at[static_cast<std::size_t>(i)] = call;
    }
  // 0.1 - 33 * 0.003 is still above 0; the 34th step takes it below.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(reborn_at[static_cast<std::size_t>(i)], 34) << i;
}

TEST(ColTab, EachChannelIsTheFloatNearestToItsByteOver255) {
  const int bytes[12][3] = {{202, 251, 251}, {105, 110, 228}, {69, 198, 221},  {255, 255, 255},
                            {46, 192, 218},  {118, 214, 231}, {123, 242, 194}, {87, 238, 177},
                            {112, 214, 124}, {180, 233, 186}, {160, 204, 252}, {99, 170, 250}};
  for (int k = 0; k <= 11; ++k) {
    const float got[3] = {ColTab[k].R, ColTab[k].G, ColTab[k].B};
    for (int ch = 0; ch < 3; ++ch) {
      const long double exact = bytes[k][ch] / 255.0L;
      const long double err = std::fabs(got[ch] - exact);
      EXPECT_LE(err, std::fabs(std::nextafter(got[ch], 2.0f) - exact)) << k << "/" << ch;
      EXPECT_LE(err, std::fabs(std::nextafter(got[ch], -1.0f) - exact)) << k << "/" << ch;
      EXPECT_LT(err, 1e-7L) << k << "/" << ch;
    }
  }
}

TEST_F(CascataTest, IndexOutsideThePoolIsIgnored) {
  for (std::int32_t I : {-1, MAXNUMPARTICLES + 1, -2147483647 - 1}) {
    g_asked.clear();
    TGLVector drawn{0.0f, -100.0f, 0.0f};
    Cascata(pool, drawn, I);
    EXPECT_TRUE(g_asked.empty()) << I;
  }
}

std::vector<TGLVector> g_drawn_at;
// Records where GenGenericParticle drew the particle, then runs the behaviour.
void WatchedCascata(TGenericParticle& P, TGLVector& Pos, std::int32_t I) {
  g_drawn_at.push_back(Pos);
  Cascata(P, Pos, I);
}

TEST_F(CascataTest, RebornParticleIsDrawnAtItsEmitterOnTheNextFrame) {
  RandomHook = nullptr;
  const TGLVector emitter{15.0f, 4.0f, -2.0f};
  struct Case {
    const char* what;
    float life;
    TGLVector pos;
    int frames_until_reborn;  // frames drawn before the one at the emitter
  };
  const Case cases[] = {
      {"life runs out", 0.005f, {1.0f, 0.5f, 2.0f}, 1},
      {"drawn below -4", 0.5f, {0.0f, -8.5f, 0.0f}, 1},
      // Steps below -4 only on this frame's update: drawn once more down there first.
      {"steps below -4", 0.9f, {0.0f, -7.9f, 0.0f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_drawn_at.clear();
    GLParticle2 q = Moving();
    q.Life = c.life;
    q.Pos = c.pos;
    q.Vel = {0.0f, -50.0f, 0.0f};
    pool[0] = q;
    for (int frame = 0; frame <= c.frames_until_reborn; ++frame)
      GenGenericParticle(pool, 1, emitter, 1.0f, PARTICLE_NORMAL, 8, 4, WatchedCascata);
    ASSERT_EQ(g_drawn_at.size(), std::size_t(c.frames_until_reborn + 1));
    for (int frame = 0; frame < c.frames_until_reborn; ++frame)
      EXPECT_NE(g_drawn_at[std::size_t(frame)].Y, emitter.Y) << frame;
    const TGLVector last = g_drawn_at.back();
    EXPECT_EQ(last.X, emitter.X);
    EXPECT_EQ(last.Y, emitter.Y);
    EXPECT_EQ(last.Z, emitter.Z);
  }
}

}  // namespace
