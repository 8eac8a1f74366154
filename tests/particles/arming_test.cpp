// Arming a pool: draws per particle and their order, colour bands, rotation, what is left
// alone, and the clamp of MaxNum to the pool.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;

namespace {

// Draws are scripted: each Random(n) call is logged and answered from `g_answers` in turn
// (0 once they run out).
std::vector<std::int32_t> g_asked;
std::vector<std::int32_t> g_answers;
// g_next is reset in SetUp, so each test's script is answered from its first entry.
std::size_t g_next = 0;
// Installed as RandomHook. Logging the bound of each call lets a test check the order of draws as
// well as their values.
std::int32_t Scripted(std::int32_t n) {
  g_asked.push_back(n);
  return g_next < g_answers.size() ? g_answers[g_next++] : 0;
}

class ArmingTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    g_asked.clear();
    g_answers.clear();
    g_next = 0;
  }
  // Clearing the hook here as well covers a test that stops at a failed ASSERT before its own
  // reset, so later tests get real draws.
  void TearDown() override { RandomHook = nullptr; }
};

// Palette whose entry k has R = k, so a particle's colour names its entry.
Array<TGLRGB2, 0, 11> Numbered() {
  // Twelve entries, 0 to 11. G and B are the same in every entry, so a test can check that a
  // colour is copied whole.
  Array<TGLRGB2, 0, 11> pal{};
  for (int k = 0; k <= 11; ++k) pal[k] = {float(k), 0.5f, 0.25f};
  return pal;
}

// A pool inside guards, filled with a recognisable non-zero pattern.
struct Guarded {
  // 64 guard bytes on each side catch a write past either end of the pool.
  unsigned char before[64];
  TGenericParticle pool;
  unsigned char after[64];
};

void Fill(Guarded& g) {
  // The whole struct, pool records included, takes the 0x5a pattern that Untouched looks for.
  std::memset(&g, 0x5a, sizeof g);
}

bool Untouched(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0x5a) return false;
  return true;
}

TEST(ParticleRecord, FieldsInOrderAtTheirWidths) {
  // The record layout is fixed: a 4-byte Active, then 4-byte floats, with Col, Pos, Vel and
  // Gravity three floats each, and Rot at 60.
  EXPECT_EQ(offsetof(GLParticle2, Active), 0u);
  EXPECT_EQ(offsetof(GLParticle2, Life), 4u);
  EXPECT_EQ(offsetof(GLParticle2, Fade), 8u);
  EXPECT_EQ(offsetof(GLParticle2, Col), 12u);
  EXPECT_EQ(offsetof(GLParticle2, Pos), 24u);
  EXPECT_EQ(offsetof(GLParticle2, Vel), 36u);
  EXPECT_EQ(offsetof(GLParticle2, Gravity), 48u);
  EXPECT_EQ(offsetof(GLParticle2, Rot), 60u);
  EXPECT_EQ(sizeof(GLParticle2::Active), 4u);
  EXPECT_EQ(TGenericParticle::size, 5001);
  EXPECT_EQ(sizeof(TGenericParticle), 5001 * sizeof(GLParticle2));
}

TEST_F(ArmingTest, DrawsFiveNumbersPerParticleIntoTheirFields) {
  struct Case {
    std::int32_t I;
    std::int32_t draws[5];  // Random(100), Random(360), Random(50) x 3
    float fade, rot, vx, vy, vz;
  };
  // The expected values follow from the draws d. Fade is (d + 3) / 1000, each velocity is (d - 25)
  // * 10, and rotation is (180 - d) * I. For example, particle 3 draws 1, so its rotation is (180
  // - 1) * 3 = 537.
  const Case cases[] = {
      {0, {0, 359, 0, 49, 25}, 0.003f, 0.0f, -250, 240, 0},
      {1, {99, 0, 49, 0, 24}, 0.102f, 180.0f, 240, -250, -10},
      {2, {50, 180, 26, 1, 48}, 0.053f, 0.0f, 10, -240, 230},
      {3, {7, 1, 13, 37, 25}, 0.010f, 537.0f, -120, 120, 0},
  };
  for (const Case& c : cases)
    for (std::int32_t d : c.draws) g_answers.push_back(d);
  RandomHook = Scripted;
  // Static, so 5001 records stay off the stack.
  static TGenericParticle pool{};
  const auto pal = Numbered();
  SetGenericParticle(pool, pal, 4, 0.75f, TGLVector{1, -9.81f, 3});
  RandomHook = nullptr;

  std::vector<std::int32_t> order;
  // Five draws per particle, always in this order.
  for (int i = 0; i < 4; ++i) order.insert(order.end(), {100, 360, 50, 50, 50});
  EXPECT_EQ(g_asked, order);
  for (const Case& c : cases) {
    const GLParticle2& q = pool[c.I];
    SCOPED_TRACE(c.I);
    EXPECT_EQ(q.Active, LongTrue);
    EXPECT_EQ(q.Life, 0.75f);
    EXPECT_EQ(q.Fade, c.fade);
    EXPECT_EQ(q.Rot, c.rot);
    EXPECT_EQ(q.Vel.X, c.vx);
    EXPECT_EQ(q.Vel.Y, c.vy);
    EXPECT_EQ(q.Vel.Z, c.vz);
    EXPECT_EQ(q.Gravity.X, 1.0f);
    EXPECT_EQ(q.Gravity.Y, -9.81f);
    EXPECT_EQ(q.Gravity.Z, 3.0f);
  }
}

TEST_F(ArmingTest, LargestRotationIsExact) {
  // (180 - 0) * 5000 and (180 - 359) * 5000 are integers a float holds exactly.
  static TGenericParticle pool{};
  const auto pal = Numbered();
  for (std::int32_t first : {0, 359}) {
    g_asked.clear();
    g_next = 0;
    // Every draw answers 0 except the second of each particle (the Random(360) one). For the last
    // particle that gives 180 * 5000 = 900000 or -179 * 5000 = -895000, both well inside a float's
    // exact integers.
    g_answers.assign(5001 * 5, 0);
    for (std::size_t k = 1; k < g_answers.size(); k += 5) g_answers[k] = first;
    RandomHook = Scripted;
    SetGenericParticle(pool, pal, 5001, 1.0f, TGLVector{0, 0, 0});
    RandomHook = nullptr;
    EXPECT_EQ(pool[5000].Rot, float((180 - first) * 5000));
  }
}

TEST_F(ArmingTest, ColourBandsOfTheDemoPalette) {
  static TGenericParticle pool{};
  const auto pal = Numbered();
  // The expected values fit bands of 91 particles. Index 90 is entry 0, index 91 is entry 1, and
  // 999 / 91 is 10, so entry 11 is never reached.
  SetGenericParticle(pool, pal, 1000, 0.1f, TGLVector{0, -9.81f, 0});
  EXPECT_EQ(pool[0].Col.R, 0.0f);
  EXPECT_EQ(pool[90].Col.R, 0.0f);
  EXPECT_EQ(pool[91].Col.R, 1.0f);
  EXPECT_EQ(pool[999].Col.R, 10.0f);
  std::vector<int> used(12, 0);
  for (int i = 0; i < 1000; ++i) {
    ++used[static_cast<std::size_t>(pool[i].Col.R)];
    ASSERT_EQ(pool[i].Col.G, 0.5f);
    ASSERT_EQ(pool[i].Col.B, 0.25f);
    if (i > 0) {
      ASSERT_GE(pool[i].Col.R, pool[i - 1].Col.R) << i;
    }
  }
  for (int k = 0; k <= 10; ++k) EXPECT_GT(used[static_cast<std::size_t>(k)], 80) << k;
  EXPECT_EQ(used[11], 0);
  // Here real random draws are used. Rotation still scales with the index, so particle 0 gets 0
  // whatever it draws.
  EXPECT_EQ(pool[0].Rot, 0.0f);
}

TEST_F(ArmingTest, OneEntryPaletteGivesEveryParticleThatEntry) {
  static TGenericParticle pool{};
  const TGLRGB2 one[] = {{0.1f, 0.2f, 0.3f}};
  SetGenericParticle(pool, one, 50, 1.0f, TGLVector{0, 0, 0});
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(pool[i].Col.R, 0.1f);
    ASSERT_EQ(pool[i].Col.B, 0.3f);
  }
}

TEST_F(ArmingTest, ReArmingKeepsPositions) {
  static TGenericParticle pool{};
  const auto pal = Numbered();
  SetGenericParticle(pool, pal, 10, 0.1f, TGLVector{0, -1, 0});
  // These positions are written between the two arming calls. They must survive, while Life and
  // Gravity take the second call's values.
  for (int i = 0; i < 10; ++i) pool[i].Pos = {float(i), -2.5f * i, 7.0f};
  SetGenericParticle(pool, pal, 10, 0.5f, TGLVector{0, -2, 0});
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pool[i].Pos.X, float(i));
    EXPECT_EQ(pool[i].Pos.Y, -2.5f * i);
    EXPECT_EQ(pool[i].Pos.Z, 7.0f);
    EXPECT_EQ(pool[i].Life, 0.5f);
    EXPECT_EQ(pool[i].Gravity.Y, -2.0f);
  }
}

TEST_F(ArmingTest, TouchesOnlyTheFirstMaxNumRecordsAndClampsToThePool) {
  // MaxNum, records armed. Above the pool's 5001 records arming stops at the pool's end.
  struct Case {
    std::int32_t max_num;
    std::int32_t armed;
  };
  // Zero and negative counts, INT_MIN included, arm nothing. Counts above 5001 are clamped to the
  // pool.
  const Case cases[] = {{0, 0}, {-1, 0}, {-2147483647 - 1, 0}, {1, 1}, {37, 37},
                        {5000, 5000}, {5001, 5001}, {5002, 5001}, {2147483647, 5001}};
  static Guarded g;
  const auto pal = Numbered();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_num);
    Fill(g);
    g_asked.clear();
    RandomHook = [](std::int32_t n) {
      g_asked.push_back(n);
      return std::int32_t{0};
    };
    SetGenericParticle(g.pool, pal, c.max_num, 1.0f, TGLVector{0, 0, 0});
    RandomHook = nullptr;
    // Each armed record costs exactly five draws, so this count shows records armed beyond the
    // clamp or skipped.
    EXPECT_EQ(g_asked.size(), static_cast<std::size_t>(c.armed) * 5);
    EXPECT_TRUE(Untouched(g.before, sizeof g.before));
    EXPECT_TRUE(Untouched(g.after, sizeof g.after));
    for (int i = 0; i < c.armed; ++i) ASSERT_EQ(g.pool[i].Active, LongTrue) << i;
    // From the first unarmed record to the pool's end, every byte must still hold the pattern.
    EXPECT_TRUE(Untouched(&g.pool[c.armed], sizeof(GLParticle2) * std::size_t(5001 - c.armed)));
    for (int i = 0; i < c.armed; ++i) {
      // Positions are never touched.
      ASSERT_TRUE(Untouched(&g.pool[i].Pos, sizeof(TGLVector))) << i;
    }
  }
}

TEST_F(ArmingTest, EmptyPaletteLeavesColoursAsTheyWere) {
  static TGenericParticle pool{};
  for (int i = 0; i < 5; ++i) pool[i].Col = {0.5f, 0.25f, 0.125f};
  // An empty span still arms the records. It only skips the colour.
  SetGenericParticle(pool, std::span<const TGLRGB2>{}, 5, 1.0f, TGLVector{0, 0, 0});
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pool[i].Active, LongTrue);
    EXPECT_EQ(pool[i].Col.R, 0.5f);
    EXPECT_EQ(pool[i].Col.B, 0.125f);
  }
}

TEST_F(ArmingTest, ResolvesTheBlendExtensionsTheContextOffers) {
  static TGenericParticle pool{};
  // The pointers are nulled first, so the test sees them filled in by a call that arms no record
  // at all.
  glBlendColorEXT = nullptr;
  glBlendEquationEXT = nullptr;
  SetGenericParticle(pool, Numbered(), 0, 1.0f, TGLVector{0, 0, 0});
  // Mesa offers both.
  EXPECT_NE(glBlendColorEXT, nullptr);
  EXPECT_NE(glBlendEquationEXT, nullptr);
}

}  // namespace
