// The demo's keys: A and D act on their third held frame, repeat every ten frames, wrap
// between 0 and 14, and start over when released for a single frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo.h"
#include "app/keyboard.h"

using namespace velvik;

namespace {

struct KeyCase {
  const char* name;
  int start;
  // One entry per frame: the keys held in that frame ("A", "D", "AD" or "").
  std::vector<std::string> held;
  // SelTypeParticle after each frame.
  std::vector<int> expected;
};

std::vector<std::string> Repeat(const std::string& keys, int frames) { return std::vector<std::string>(frames, keys); }

std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<int> Values(std::initializer_list<std::pair<int, int>> runs) {  // (value, frames)
  std::vector<int> v;
  for (auto [value, frames] : runs) v.insert(v.end(), frames, value);
  return v;
}

TEST(Keyboard, StepsRepeatsAndWraps) {
  const KeyCase cases[] = {
      {"A held 25 frames from 6", 6, Repeat("A", 25), Values({{6, 2}, {5, 10}, {4, 10}, {3, 3}})},
      {"D held 25 frames from 6", 6, Repeat("D", 25), Values({{6, 2}, {7, 10}, {8, 10}, {9, 3}})},
      {"A for two frames only", 6, Cat(Repeat("A", 2), Repeat("", 3)), Values({{6, 5}})},
      {"D for one frame only", 6, Cat(Repeat("D", 1), Repeat("", 3)), Values({{6, 4}})},
      {"A from 0 wraps to 14", 0, Repeat("A", 3), Values({{0, 2}, {14, 1}})},
      {"D from 14 wraps to 0", 14, Repeat("D", 3), Values({{14, 2}, {0, 1}})},
      {"A through the wrap and on", 1, Repeat("A", 23), Values({{1, 2}, {0, 10}, {14, 10}, {13, 1}})},
      {"A and D together from 6", 6, Repeat("AD", 25), Values({{6, 25}})},
      {"A and D together from 0", 0, Repeat("AD", 14), Values({{0, 14}})},
      {"A and D together from 14", 14, Repeat("AD", 14), Values({{14, 14}})},
      {"a one-frame release starts the count over", 6,
       Cat(Cat(Repeat("A", 2), Repeat("", 1)), Repeat("A", 3)), Values({{6, 5}, {5, 1}})},
      {"D joins while A repeats", 6, Cat(Repeat("A", 4), Repeat("AD", 3)),
       Values({{6, 2}, {5, 4}, {6, 1}})},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.held.size(), c.expected.size());
    SelTypeParticle = c.start;
    Timer[1] = 0;
    Timer[2] = 0;
    std::vector<int> got;
    for (const std::string& keys : c.held) {
      SetKey['A'] = keys.find('A') != std::string::npos ? LongTrue : LongFalse;
      SetKey['D'] = keys.find('D') != std::string::npos ? LongTrue : LongFalse;
      OpenGL_Keyboard();
      got.push_back(SelTypeParticle);
    }
    EXPECT_EQ(got, c.expected);
  }
  SetKey['A'] = SetKey['D'] = LongFalse;
}

TEST(Keyboard, OtherKeysAndShiftedLettersChangeNothing) {
  SelTypeParticle = 6;
  Timer[1] = Timer[2] = 0;
  // Lower-case codes, the arrows and Escape are not the demo's keys.
  for (int code : {int{'a'}, int{'d'}, 0x25, 0x27, 0x1B, int{'S'}, int{'W'}}) SetKey[code] = LongTrue;
  for (int frame = 0; frame < 30; ++frame) OpenGL_Keyboard();
  EXPECT_EQ(SelTypeParticle, 6);
  EXPECT_EQ(Timer[1], 0);
  EXPECT_EQ(Timer[2], 0);
  for (int code : {int{'a'}, int{'d'}, 0x25, 0x27, 0x1B, int{'S'}, int{'W'}}) SetKey[code] = LongFalse;
}

}  // namespace
