// The process's one generator: range, exact uniformity, fixed start, the test hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "velvik/random.h"

using namespace velvik;

namespace {

constexpr int kDumpCount = 200;

// Run with VELVIK_RANDOM_DUMP set, this executable prints its first draws before main()
// and exits: what a fresh process of the program would draw.
const bool kDumped = [] {
  if (!std::getenv("VELVIK_RANDOM_DUMP")) return false;
  for (int i = 0; i < kDumpCount; ++i) std::printf("%d\n", Random(1000));
  std::fflush(stdout);
  std::_Exit(0);
}();

std::string FreshProcessDraws() {
  std::string out;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return out;
  FILE* f = popen(("VELVIK_RANDOM_DUMP=1 '" + std::string(self) + "'").c_str(), "r");
  if (!f) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) out += buf;
  pclose(f);
  return out;
}

// Saves the generator and hook, restores them afterwards.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = RandomState; }
  void TearDown() override {
    RandomState = saved_;
    RandomHook = nullptr;
  }
  TRandomState saved_{};
};

TEST_F(RandomTest, EveryRunStartsFromTheFixedStateAndDrawsTheSameSequence) {
  const std::string first = FreshProcessDraws();
  const std::string second = FreshProcessDraws();
  RandomState = RandomStartState;
  std::string replay;
  for (int i = 0; i < kDumpCount; ++i) replay += std::to_string(Random(1000)) + "\n";
  EXPECT_EQ(first, replay);
  EXPECT_EQ(second, replay);
  EXPECT_FALSE(kDumped);
}

TEST_F(RandomTest, DrawsStayInRangeAndReachBothEnds) {
  for (std::int32_t n : {1, 2, 3, 11, 50, 100, 360, 1000}) {
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < 200 * n; ++i) {
      const std::int32_t r = Random(n);
      ASSERT_GE(r, 0) << "n=" << n;
      ASSERT_LT(r, n) << "n=" << n;
      ++seen[static_cast<std::size_t>(r)];
    }
    EXPECT_GT(seen.front(), 0) << "n=" << n;
    EXPECT_GT(seen.back(), 0) << "n=" << n;
  }
  for (int i = 0; i < 100000; ++i) {
    const std::int32_t r = Random(0x7fffffff);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 0x7fffffff);
  }
}

TEST_F(RandomTest, NonPositiveRangeGivesZeroWithoutDrawing) {
  for (std::int32_t n : {0, -1, -2147483647 - 1}) {
    const TRandomState before = RandomState;
    EXPECT_EQ(Random(n), 0) << "n=" << n;
    EXPECT_EQ(RandomState.State, before.State) << "n=" << n;
  }
}

TEST_F(RandomTest, SmallRangesAreUniform) {
  // Chi-square over 11 buckets (10 degrees of freedom): 60 lies far beyond p = 1e-8.
  constexpr int kDraws = 220000;
  std::array<int, 11> count{};
  for (int i = 0; i < kDraws; ++i) ++count[static_cast<std::size_t>(Random(11))];
  const double expected = kDraws / 11.0;
  double chi2 = 0;
  for (int c : count) chi2 += (c - expected) * (c - expected) / expected;
  EXPECT_LT(chi2, 60.0);
}

TEST_F(RandomTest, LargeRangesHaveNoModuloOrMultiplyBias) {
  // n = 3 * 2^29. Taking a 32-bit draw modulo n favours results below 2^30 (3/4 of draws
  // instead of 2/3); scaling it by n without rejection gives j mod 3 == 2 only a quarter of
  // the time instead of a third. An exact method shows neither.
  constexpr std::int32_t n = 3 << 29;
  constexpr int kDraws = 300000;
  int below = 0, third = 0;
  for (int i = 0; i < kDraws; ++i) {
    const std::int32_t r = Random(n);
    below += r < (1 << 30);
    third += r % 3 == 2;
  }
  EXPECT_NEAR(below / double(kDraws), 2.0 / 3.0, 0.01);
  EXPECT_NEAR(third / double(kDraws), 1.0 / 3.0, 0.01);
}

std::vector<std::int32_t> g_asked;
std::int32_t Recording(std::int32_t n) {
  g_asked.push_back(n);
  return RandomDraw(n);
}

TEST_F(RandomTest, HookSeesEveryDrawAndCanPassTheRealOneThrough) {
  RandomState = RandomStartState;
  std::vector<std::int32_t> plain;
  for (std::int32_t n : {100, 360, 50, 7}) plain.push_back(Random(n));

  RandomState = RandomStartState;
  g_asked.clear();
  RandomHook = Recording;
  std::vector<std::int32_t> hooked;
  for (std::int32_t n : {100, 360, 50, 7}) hooked.push_back(Random(n));
  RandomHook = nullptr;

  EXPECT_EQ(g_asked, (std::vector<std::int32_t>{100, 360, 50, 7}));
  EXPECT_EQ(hooked, plain);
}

}  // namespace
