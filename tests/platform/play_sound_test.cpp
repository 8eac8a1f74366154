// PlaySound through SDL's disk audio driver, which writes what the device plays to a file:
// the tests' WAV sounds are steps of known levels, and the file is read back as the
// sequence of sounds it holds, each whole or cut, with the silences between them.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/winmm.h"
#include "platform/winmm/play_sound.h"
#include "tests/support/death_check.h"
#include "tests/support/wait.h"
#include "tests/support/window_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using velvik_test::WaitFor;

// A sound of the tests: steps held at one level each (mono sounds use the left one).
struct Step {
  double left, right, seconds;
};
struct Sound {
  char letter;  // its name in a transcript: upper case played whole, lower case cut
  int rate, channels, bits;
  std::vector<Step> steps;
};

// Every step's pair of levels is the tests' only one, so each piece of the device's output
// tells which sound and step it is.
const Sound kA{'A', 11025, 1, 8, {{0.5, 0.5, 0.06}, {-0.25, -0.25, 0.06}, {0.75, 0.75, 0.06}, {-0.625, -0.625, 0.06}}};
const Sound kB{'B', 22050, 2, 16, {{0.25, -0.5, 0.06}, {-0.75, 0.375, 0.06}, {0.625, 0.125, 0.06}}};
const Sound kC{'C', 48000, 1, 16, {{0.875, 0.875, 0.06}, {-0.875, -0.875, 0.06}, {0.125, 0.125, 0.06}}};
const Sound kD{'D', 8000, 2, 8, {{-0.375, 0.75, 0.06}, {0.375, -0.75, 0.06}, {-0.125, -0.375, 0.06}}};
// Long enough never to end while a test waits for it.
const Sound kLong{'E', 8000, 1, 8, {{0.3125, 0.3125, 1.0}, {-0.3125, -0.3125, 19.0}}};
const Sound* const kSounds[] = {&kA, &kB, &kC, &kD, &kLong};

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The WAV file of `sound`: PCM, unsigned 8-bit or signed 16-bit samples.
std::vector<uint8_t> Wav(const Sound& sound) {
  std::vector<uint8_t> data;
  for (const Step& step : sound.steps) {
    const long frames = std::lround(step.seconds * sound.rate);
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < sound.channels; ++c) {
        const double level = c == 0 ? step.left : step.right;
        if (sound.bits == 8)
          data.push_back(static_cast<uint8_t>(std::lround(128 + level * 127)));
        else
          Put(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(level * 32767))), 2);
      }
  }
  const int block = sound.channels * sound.bits / 8;
  std::vector<uint8_t> wav;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  Put(wav, static_cast<uint32_t>(36 + data.size()), 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, sound.channels, 2);
  Put(wav, sound.rate, 4);
  Put(wav, sound.rate * block, 4);
  Put(wav, block, 2);
  Put(wav, sound.bits, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  Put(wav, static_cast<uint32_t>(data.size()), 4);
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The device's output from byte `from` of the disk driver's file, as frames of 16-bit samples.
constexpr int kChannels = platform::kSoundChannels;
constexpr double kFullScale = 32767;
constexpr double kTolerance = 0.025;  // of full scale: conversion's rounding, far below the steps' spacing
constexpr long kShortest = 100;       // frames: shorter pieces are the ringing between two steps

std::vector<int16_t> ReadOutput(const std::string& file, std::uintmax_t from) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff end = in.tellg();
  const std::streamoff frameBytes = 2 * kChannels;
  const std::streamoff start = static_cast<std::streamoff>(from) / frameBytes * frameBytes;
  if (end <= start) return {};
  std::vector<int16_t> samples(static_cast<size_t>((end - start) / frameBytes * kChannels));
  in.seekg(start);
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  samples.resize(static_cast<size_t>(in.gcount() / frameBytes * kChannels));
  return samples;
}

// A piece of output held at one level: a sound's step, silence, or something else.
struct Piece {
  const Sound* sound = nullptr;  // null: silence (step -1) or unknown (step -2)
  int step = -2;
  long frames = 0;
};

Piece Classify(const int16_t* frame) {
  auto within = [&](double left, double right) {
    return std::abs(frame[0] / kFullScale - left) < kTolerance &&
           std::abs(frame[kChannels - 1] / kFullScale - right) < kTolerance;
  };
  if (within(0, 0)) return {nullptr, -1, 1};
  for (const Sound* sound : kSounds)
    for (size_t s = 0; s < sound->steps.size(); ++s) {
      const Step& step = sound->steps[s];
      if (within(step.left, sound->channels == 1 ? step.left : step.right)) return {sound, static_cast<int>(s), 1};
    }
  return {};
}

bool WholeStep(const Piece& piece) {
  const double expected = piece.sound->steps[piece.step].seconds * platform::kSoundRate;
  return std::abs(piece.frames - expected) <= 0.01 * expected + 60;  // the ringing at a step's edges is some 30 frames
}

// The output as text: "_" for silence, a sound's letter for each time it played whole (its
// steps in order, each as long as it lasts at the device's rate), the lower-case letter
// where it was cut or its steps were wrong, "?" for output that is none of these.
std::string Transcript(const std::vector<int16_t>& samples) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i + kChannels <= samples.size(); i += kChannels) {
    const Piece p = Classify(&samples[i]);
    if (!pieces.empty() && pieces.back().sound == p.sound && pieces.back().step == p.step)
      ++pieces.back().frames;
    else
      pieces.push_back(p);
  }
  // Drop the ringing between steps, joining what it split.
  std::vector<Piece> held;
  for (const Piece& p : pieces) {
    if (p.frames < kShortest) continue;
    if (!held.empty() && held.back().sound == p.sound && held.back().step == p.step)
      held.back().frames += p.frames;
    else
      held.push_back(p);
  }
  std::string text;
  auto add = [&](char c) {
    if ((c != '_' && c != '?') || text.empty() || text.back() != c) text += c;
  };
  for (size_t i = 0; i < held.size();) {
    if (!held[i].sound) {
      add(held[i].step == -1 ? '_' : '?');
      ++i;
      continue;
    }
    // One sound's steps in a row: whole cycles of them, and cut ones.
    const Sound* sound = held[i].sound;
    size_t next = 0;  // the step a whole cycle continues with
    for (; i < held.size() && held[i].sound == sound; ++i) {
      if (held[i].step == static_cast<int>(next) && WholeStep(held[i])) {
        if (++next == sound->steps.size()) {
          add(sound->letter);
          next = 0;
        }
      } else {
        add(static_cast<char>(std::tolower(sound->letter)));
        next = held[i].step == 0 && WholeStep(held[i]) ? 1 : 0;
      }
    }
    if (next != 0) add(static_cast<char>(std::tolower(sound->letter)));
  }
  return text;
}

class PlaySoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::string(velvik_test::ScratchDir());
    output_ = new std::string(*dir_ + "/device.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_->c_str(), 1);
    fs::create_directories(*dir_ + "/sounds");
    for (const Sound* sound : kSounds) WriteFile(File(*sound), Wav(*sound));
  }
  static void TearDownTestSuite() {
    PlaySoundA(nullptr, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(*dir_, ignored);  // the device goes on writing to its file, unlinked, until the process ends
    delete dir_;
    delete output_;
  }

  // Nothing playing, and the output from here on written after that.
  void SetUp() override {
    ASSERT_TRUE(PlaySoundA(nullptr, nullptr, 0));
    from_ = QuietEnd();
  }

  static std::string File(const Sound& sound) {
    return *dir_ + "/sounds/" + static_cast<char>(std::tolower(sound.letter)) + ".wav";
  }

  // The size of the output once it ends in a quarter of a second of silence (which is
  // after anything written before the wait, whatever the file's buffering held back).
  std::uintmax_t QuietEnd() {
    std::error_code missing;
    if (!fs::exists(*output_, missing)) return 0;  // the device is not open yet: all of it will be new
    std::uintmax_t size = 0;
    const long quarter = platform::kSoundRate / 4;
    EXPECT_TRUE(WaitFor(
        [&](std::string& seen) {
          size = fs::file_size(*output_, missing);
          if (missing) return false;
          const std::uintmax_t tail = static_cast<std::uintmax_t>(quarter) * 2 * kChannels;
          const std::vector<int16_t> last = ReadOutput(*output_, size > tail ? size - tail : 0);
          seen = Transcript(last);
          return static_cast<long>(last.size()) >= quarter * kChannels && seen == "_";
        },
        60s, "the device's output to end in silence"));
    return size - size % (2 * kChannels);
  }

  std::string Played() const { return Transcript(ReadOutput(*output_, from_)); }

  // Waits until what was played since the test began matches `pattern` whole.
  ::testing::AssertionResult PlayedMatches(const std::string& pattern, std::uintmax_t from = ~std::uintmax_t{0}) {
    const std::regex expected(pattern);
    const std::uintmax_t start = from == ~std::uintmax_t{0} ? from_ : from;
    return WaitFor(
        [&](std::string& seen) {
          seen = Transcript(ReadOutput(*output_, start));
          return std::regex_match(seen, expected);
        },
        60s, "the device to play " + pattern);
  }

  static std::string* dir_;
  static std::string* output_;
  std::uintmax_t from_ = 0;
};

std::string* PlaySoundTest::dir_ = nullptr;
std::string* PlaySoundTest::output_ = nullptr;

// Each format converted to the device's (samples, channels, rate: every step at its level
// and of its length), and SND_SYNC returning only once its sound has played: a sound
// returned from too early would be cut by the next.
TEST_F(PlaySoundTest, PlaysEachFormatWholeAndSyncReturnsAfterIt) {
  const std::string windowsName = *dir_ + "/SOUNDS\\D.Wav";  // found as sounds/d.wav
  const struct {
    std::string name;
    DWORD flags;
  } plays[] = {
      {File(kA), SND_FILENAME | SND_SYNC},
      {File(kB), SND_FILENAME},  // SND_SYNC is 0
      {File(kC), SND_SYNC},      // a name without SND_FILENAME is a file's
      {windowsName, SND_FILENAME | SND_SYNC | SND_NODEFAULT},
  };
  for (const auto& play : plays) {
    SCOPED_TRACE(play.name);
    EXPECT_TRUE(PlaySoundA(play.name.c_str(), nullptr, play.flags));
  }
  EXPECT_TRUE(PlayedMatches("_?A_B_C_D_"));
}

TEST_F(PlaySoundTest, LoopRepeatsUntilStopped) {
  ASSERT_TRUE(PlaySoundA(File(kA).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  ASSERT_TRUE(PlayedMatches("_?AAAA*a?"));
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
  QuietEnd();
  EXPECT_TRUE(std::regex_match(Played(), std::regex("_?AAAA*a?_"))) << Played();
}

TEST_F(PlaySoundTest, NewSoundReplacesThePlayingOne) {
  ASSERT_TRUE(PlaySoundA(File(kA).c_str(), nullptr, SND_ASYNC | SND_LOOP));
  ASSERT_TRUE(PlayedMatches("_?AA*a?"));
  EXPECT_TRUE(PlaySoundA(File(kB).c_str(), nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_TRUE(PlayedMatches("_?AA*a?B_"));
  QuietEnd();
  EXPECT_TRUE(std::regex_match(Played(), std::regex("_?AA*a?B_"))) << Played();
}

// SND_NOSTOP while a sound plays, and SND_LOOP without SND_ASYNC, are refused and change
// nothing; SND_NOSTOP with nothing playing plays.
TEST_F(PlaySoundTest, RefusedCallsLeaveThePlayingSoundAlone) {
  ASSERT_TRUE(PlaySoundA(File(kA).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  ASSERT_TRUE(PlayedMatches("_?AA*a?"));
  const struct {
    const char* name;
    DWORD flags;
  } refused[] = {
      {"B", SND_FILENAME | SND_ASYNC | SND_NOSTOP},
      {"B", SND_FILENAME | SND_SYNC | SND_NOSTOP},
      {"B", SND_FILENAME | SND_LOOP},
      {"B", SND_FILENAME | SND_SYNC | SND_LOOP | SND_NODEFAULT},
      {nullptr, SND_NOSTOP},
  };
  for (const auto& call : refused) {
    SCOPED_TRACE(call.flags);
    const std::string name = call.name ? File(kB) : std::string();
    EXPECT_FALSE(PlaySoundA(call.name ? name.c_str() : nullptr, nullptr, call.flags));
  }
  // A goes on repeating: two more whole times, nothing else.
  const std::string before = Played();
  const std::string more = "A{" + std::to_string(std::count(before.begin(), before.end(), 'A') + 2) + ",}";
  EXPECT_TRUE(PlayedMatches("_?" + more + "a?"));

  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
  EXPECT_FALSE(PlaySoundA(File(kB).c_str(), nullptr, SND_FILENAME | SND_LOOP));  // refused with nothing playing too
  EXPECT_TRUE(PlaySoundA(File(kB).c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NOSTOP));
  EXPECT_TRUE(PlayedMatches("_?" + more + "a?_?B_"));
}

// SND_PURGE stops the sound named, if it is the one playing, by file name or memory image.
TEST_F(PlaySoundTest, PurgeStopsOnlyTheSoundNamed) {
  const std::vector<uint8_t> c = Wav(kC), d = Wav(kD);
  ASSERT_TRUE(PlaySoundA(File(kA).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  ASSERT_TRUE(PlayedMatches("_?AA*a?"));
  EXPECT_TRUE(PlaySoundA(File(kB).c_str(), nullptr, SND_FILENAME | SND_PURGE));
  EXPECT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(c.data()), nullptr, SND_MEMORY | SND_PURGE));
  std::string before = Played();
  std::string more = "A{" + std::to_string(std::count(before.begin(), before.end(), 'A') + 1) + ",}";
  EXPECT_TRUE(PlayedMatches("_?" + more + "a?"));
  const std::string sameFile = *dir_ + "/Sounds/A.WAV";
  EXPECT_TRUE(PlaySoundA(sameFile.c_str(), nullptr, SND_FILENAME | SND_PURGE));
  EXPECT_TRUE(PlayedMatches("_?AA*a?_"));

  const std::uintmax_t memoryFrom = QuietEnd();
  ASSERT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(c.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP));
  ASSERT_TRUE(PlayedMatches("_?CC*c?", memoryFrom));
  EXPECT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(d.data()), nullptr, SND_MEMORY | SND_PURGE));
  EXPECT_TRUE(PlaySoundA(File(kC).c_str(), nullptr, SND_FILENAME | SND_PURGE));  // the same sound, but not this image
  before = Transcript(ReadOutput(*output_, memoryFrom));
  more = "C{" + std::to_string(std::count(before.begin(), before.end(), 'C') + 1) + ",}";
  EXPECT_TRUE(PlayedMatches("_?" + more + "c?", memoryFrom));
  EXPECT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(c.data()), nullptr, SND_MEMORY | SND_PURGE));
  EXPECT_TRUE(PlayedMatches("_?CC*c?_", memoryFrom));
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, SND_PURGE));
}

// WAV images in memory, copied when the call starts the sound: the image may change or go
// once it returns.
TEST_F(PlaySoundTest, PlaysFromMemory) {
  const std::vector<uint8_t> d = Wav(kD);
  std::vector<uint8_t> b = Wav(kB);
  EXPECT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(d.data()), nullptr, SND_MEMORY | SND_SYNC));
  EXPECT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(b.data()), nullptr, SND_MEMORY | SND_ASYNC));
  std::fill(b.begin(), b.end(), 0x7F);
  EXPECT_TRUE(PlayedMatches("_?D_B_"));
}

// A SND_SYNC sound stopped from another thread returns there.
TEST_F(PlaySoundTest, SyncSoundStoppedFromAnotherThreadReturns) {
  const std::string file = File(kLong);
  std::future<BOOL> played =
      std::async(std::launch::async, [&] { return PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_SYNC); });
  ASSERT_TRUE(PlayedMatches("_?e"));
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
  ASSERT_EQ(played.wait_for(120s), std::future_status::ready);
  EXPECT_TRUE(played.get());
  QuietEnd();
  EXPECT_EQ(Played(), "_e_") << "the long sound is cut, not played whole";
}

// What cannot be played fails, with SND_NODEFAULT or without (there is no default sound to
// play instead), plays nothing, and stops the sound that was playing, as Windows' default
// sound would have replaced it.
TEST_F(PlaySoundTest, SoundsThatCannotBePlayedFailAndStopTheOneBefore) {
  std::vector<uint8_t> wav = Wav(kA);
  const std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 30);
  std::vector<uint8_t> notRiff(wav);
  std::memcpy(notRiff.data(), "RIFX", 4);
  const std::string text = "A text file, no sound in it.\n";
  const Sound silent{'Z', 11025, 1, 8, {}};
  const std::vector<uint8_t> noSamples = Wav(silent);
  const std::vector<uint8_t> noFormat = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  WriteFile(*dir_ + "/truncated.wav", truncated);
  WriteFile(*dir_ + "/not-riff.wav", notRiff);
  WriteFile(*dir_ + "/text.wav", std::vector<uint8_t>(text.begin(), text.end()));
  WriteFile(*dir_ + "/empty.wav", noSamples);
  WriteFile(*dir_ + "/nothing.wav", {});

  const struct {
    const char* what;
    std::string name;  // a file, or with SND_MEMORY...
    const std::vector<uint8_t>* image;  // ...an image
    DWORD flags;
  } cases[] = {
      {"truncated header", *dir_ + "/truncated.wav", nullptr, SND_FILENAME | SND_ASYNC},
      {"truncated header", *dir_ + "/truncated.wav", nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT},
      {"not RIFF", *dir_ + "/not-riff.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT},
      {"text", *dir_ + "/text.wav", nullptr, SND_FILENAME | SND_SYNC},
      {"zero-length data", *dir_ + "/empty.wav", nullptr, SND_FILENAME | SND_SYNC},
      {"zero-length data", *dir_ + "/empty.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP | SND_NODEFAULT},
      {"empty file", *dir_ + "/nothing.wav", nullptr, SND_FILENAME | SND_ASYNC},
      {"missing file", *dir_ + "/missing.wav", nullptr, SND_FILENAME | SND_ASYNC},
      {"missing file", *dir_ + "/missing.wav", nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT},
      {"a folder", *dir_ + "/sounds", nullptr, SND_FILENAME | SND_ASYNC},
      {"an event's sound", "SystemStart", nullptr, SND_ALIAS | SND_ASYNC},
      {"not RIFF in memory", "", &notRiff, SND_MEMORY | SND_ASYNC},
      {"no format in memory", "", &noFormat, SND_MEMORY | SND_SYNC | SND_NODEFAULT},
      {"zero-length data in memory", "", &noSamples, SND_MEMORY | SND_ASYNC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ((c.flags & SND_NODEFAULT) ? ", SND_NODEFAULT" : ""));
    const std::uintmax_t from = QuietEnd();
    ASSERT_TRUE(PlaySoundA(File(kA).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
    ASSERT_TRUE(PlayedMatches("_?AA*a?", from));
    const LPCSTR sound = c.image ? reinterpret_cast<LPCSTR>(c.image->data()) : c.name.c_str();
    EXPECT_FALSE(PlaySoundA(sound, nullptr, c.flags));
    QuietEnd();
    const std::string played = Transcript(ReadOutput(*output_, from));
    EXPECT_TRUE(std::regex_match(played, std::regex("_?AA*a?_"))) << played;
  }
}

// Without a sound device PlaySound fails at once, every time, and stopping succeeds; in a
// process of its own, as the device is opened once: no audio driver at all, and the disk
// driver unable to make its file.
TEST(PlaySoundDeathTest, FailsWithoutADevice) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = velvik_test::ScratchDir();
  const std::string file = dir + "/a.wav";
  WriteFile(file, Wav(kA));
  const struct {
    const char* driver;
    std::string output;
  } devices[] = {{"no-such-driver", dir + "/device.raw"}, {"disk", dir + "/no-such-folder/device.raw"}};
  for (const auto& device : devices) {
    SCOPED_TRACE(device.driver);
    EXPECT_EXIT(
        {
          setenv("SDL_AUDIODRIVER", device.driver, 1);
          setenv("SDL_DISKAUDIOFILE", device.output.c_str(), 1);
          CHECK_OR_EXIT(PlaySoundA(nullptr, nullptr, 0));
          CHECK_OR_EXIT(!PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_SYNC));
          CHECK_OR_EXIT(!PlaySoundA(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
          CHECK_OR_EXIT(PlaySoundA(nullptr, nullptr, SND_PURGE));
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
