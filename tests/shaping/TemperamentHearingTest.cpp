// The temperament messages played on the built-in synthesizer, rendered offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "OfflineSynth.h"
#include "shaping/Temperaments.h"

namespace tonewell::testing {
namespace {

constexpr int kSineBank = 8;
constexpr int kSineProgram = 81;  // one partial, so each note of the chord has one pitch
constexpr std::array<int, 3> kCMajor = {60, 64, 67};

const Temperament& Named(std::string_view caption) {
  return *std::ranges::find(kTemperaments, caption, &Temperament::caption);
}

class TemperamentHearingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!synth.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";
    synth.Select(0, kSineBank, kSineProgram);
  }

  // The pitch of each note of a C major chord held for half a second, its onset left out.
  std::array<double, 3> ChordIn(const Temperament& temperament) {
    synth.Exclusive(TemperamentMessage(temperament));
    for (int note : kCMajor) synth.Short(0x90, note, 100);
    synth.Render(0.1);
    const std::vector<float> held = synth.Render(0.5);
    for (int note : kCMajor) synth.Short(0x80, note, 127);
    synth.Render(0.5);
    std::array<double, 3> pitches{};
    for (std::size_t i = 0; i < kCMajor.size(); ++i) {
      pitches[i] = PitchHz(held, EqualTemperedHz(kCMajor[i]));
    }
    return pitches;
  }

  OfflineSynth synth;
};

TEST_F(TemperamentHearingTest, MeantoneChordHasItsThirdFourteenCentsFlat) {
  const std::array<double, 3> equal = ChordIn(Named("平均律"));
  const std::array<double, 3> meantone = ChordIn(Named("ミーントーン音律"));
  EXPECT_NEAR(CentsBetween(meantone[0], equal[0]), 0.0, 1.0) << "C";
  EXPECT_NEAR(CentsBetween(meantone[1], equal[1]), -14.0, 1.0) << "E";
  EXPECT_NEAR(CentsBetween(meantone[2], equal[2]), -4.0, 1.0) << "G";

  // And back: equal temperament undoes it.
  const std::array<double, 3> again = ChordIn(Named("平均律"));
  EXPECT_NEAR(CentsBetween(again[1], equal[1]), 0.0, 1.0) << "E";
}

}  // namespace
}  // namespace tonewell::testing
