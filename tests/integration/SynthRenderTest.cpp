// The built-in synthesizer heard offline: what a GS module does with Tonewell's messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "OfflineSynth.h"
#include "midi/GsDataSet.h"
#include "synth/OutputLevel.h"

namespace tonewell::testing {
namespace {

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kControl = 0xB0;
constexpr int kSineBank = 8;
constexpr int kSineProgram = 81;  // 8:81 "Sine Wave": one partial, a pitch to measure

// "アラビア音律": C -6, E -51, A 0 cents among the rest.
constexpr std::array<std::uint8_t, 22> kArabic = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x11, 0x40,
                                                  0x3A, 0x6D, 0x3E, 0x34, 0x0D, 0x38, 0x6B, 0x3C,
                                                  0x6F, 0x40, 0x36, 0x0F, 0x76, 0xF7};

class SynthRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!synth.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";
  }

  // The pitch of a sine note held for half a second, its onset left out.
  double SinePitch(int channel, int note) {
    synth.Select(channel, kSineBank, kSineProgram);
    synth.Short(kNoteOn | channel, note, 100);
    synth.Render(0.1);
    const std::vector<float> held = synth.Render(0.5);
    synth.Short(kNoteOff | channel, note, 127);
    synth.Render(0.5);
    return PitchHz(held, EqualTemperedHz(note));
  }

  OfflineSynth synth;
};

// One second of a note held and one second after its release.
std::vector<float> Note(OfflineSynth& synth, int bank, int program, int note = 60) {
  synth.Select(0, bank, program);
  synth.Short(kNoteOn, note, 100);
  std::vector<float> sound = synth.Render(1.0);
  synth.Short(kNoteOff, note, 127);
  const std::vector<float> tail = synth.Render(1.0);
  sound.insert(sound.end(), tail.begin(), tail.end());
  return sound;
}

double RelativeDifference(const std::vector<float>& a, const std::vector<float>& b) {
  std::vector<float> difference(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) difference[i] = a[i] - b[i];
  return Rms(difference) / Rms(a);
}

TEST_F(SynthRender, NoteOnSoundsAndNoteOffDiesAway) {
  EXPECT_EQ(Rms(synth.Render(0.1)), 0.0);
  synth.Short(kNoteOn, 60, 100);
  EXPECT_GT(Rms(synth.Render(0.5)), 0.001);
  synth.Short(kNoteOff, 60, 127);
  synth.Render(2.0);
  EXPECT_LT(Rms(synth.Render(0.1)), 1e-4);
}

TEST_F(SynthRender, SineToneSoundsAtEqualTemperamentUntuned) {
  // The soundfont's sine sample is itself a few cents sharp, the same on every key.
  EXPECT_NEAR(CentsBetween(SinePitch(0, 69), 440.0), 0.0, 6.0);
  EXPECT_NEAR(CentsBetween(SinePitch(0, 64), EqualTemperedHz(64)),
              CentsBetween(SinePitch(0, 69), 440.0), 0.5);
}

TEST_F(SynthRender, ScaleTuningOfPartOneRetunesChannelOneOnly) {
  struct Case {
    int channel;
    int note;
    double cents;
  };
  const Case cases[] = {{0, 64, -51.0}, {0, 69, 0.0}, {0, 60, -6.0}, {0, 76, -51.0},
                        {1, 64, 0.0}};
  std::vector<double> equal;
  for (const Case& c : cases) equal.push_back(SinePitch(c.channel, c.note));
  synth.Exclusive(kArabic);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_NEAR(CentsBetween(SinePitch(c.channel, c.note), equal[i]), c.cents, 1.0)
        << "channel " << c.channel + 1 << " note " << c.note;
  }
}

TEST_F(SynthRender, GsResetReturnsToEqualTemperament) {
  const double equal = SinePitch(0, 64);
  synth.Exclusive(kArabic);
  ASSERT_NEAR(CentsBetween(SinePitch(0, 64), equal), -51.0, 1.0);
  synth.Exclusive(kGsReset);
  EXPECT_NEAR(CentsBetween(SinePitch(0, 64), equal), 0.0, 1.0);
}

TEST_F(SynthRender, ScaleTuningWithABadChecksumIsIgnored) {
  const double equal = SinePitch(0, 64);
  std::array<std::uint8_t, 22> broken = kArabic;
  broken[20] ^= 0x01;
  synth.Exclusive(broken);
  EXPECT_NEAR(CentsBetween(SinePitch(0, 64), equal), 0.0, 1.0);
}

TEST_F(SynthRender, GsResetRestoresTheStartTone) {
  OfflineSynth fresh;
  fresh.Short(kNoteOn, 60, 100);
  const std::vector<float> expected = fresh.Render(0.5);

  synth.Select(0, 0, 20);
  synth.Short(kControl, 7, 30);
  synth.Exclusive(kGsReset);
  synth.Short(kNoteOn, 60, 100);
  EXPECT_LT(RelativeDifference(expected, synth.Render(0.5)), 1e-6);
}

TEST_F(SynthRender, MissingVariationSoundsTheCapitalTone) {
  OfflineSynth capital, organ, variation;
  EXPECT_LT(RelativeDifference(Note(capital, 0, 1), Note(synth, 5, 1)), 1e-6)
      << "bank 5 has no program 1";
  // A variation that exists is its own tone: the bank select is heard at all.
  EXPECT_GT(RelativeDifference(Note(organ, 0, 17), Note(variation, 8, 17)), 0.1)
      << "8:17 is the detuned organ";
}

TEST_F(SynthRender, CutoffZeroIsDarkerThanCutoffFullyOpen) {
  OfflineSynth open;
  synth.Short(kControl, 74, 0);
  open.Short(kControl, 74, 127);
  const double dark = Brightness(Note(synth, 0, 82));  // "Saw Wave": every partial to cut
  const double bright = Brightness(Note(open, 0, 82));
  EXPECT_GT(bright, 2.0 * dark);
}

TEST_F(SynthRender, EverySoundControllerIsHeard) {
  struct Case {
    int controller;
    const char* name;
    int program;  // one whose sound gives the controller something to act on
    std::vector<std::pair<int, int>> setting;  // set first on both sides
  };
  const Case cases[] = {
      {71, "resonance", 82, {{74, 40}}},     {72, "release", 82, {}},
      {73, "attack", 82, {}},                {74, "cutoff", 82, {}},
      {75, "decay", 12, {}},                 {76, "vibrato rate", 82, {{77, 127}}},
      {77, "vibrato depth", 82, {}},         {78, "vibrato delay", 82, {{77, 127}}},
  };
  for (const Case& c : cases) {
    std::array<std::vector<float>, 2> sounds;
    for (int side = 0; side < 2; ++side) {
      OfflineSynth fresh;
      for (const auto& [controller, value] : c.setting) fresh.Short(kControl, controller, value);
      fresh.Short(kControl, c.controller, side == 0 ? 0 : 127);
      sounds[static_cast<std::size_t>(side)] = Note(fresh, 0, c.program, 57);
    }
    EXPECT_GT(RelativeDifference(sounds[0], sounds[1]), 0.1) << c.name;
  }
}

TEST_F(SynthRender, EveryChannelPlaysItsOwnToneAndTheRhythmPartMoves) {
  // A snare on channel 10, the same note of a piano on channels 2 to 16 one after the other;
  // then channel 3 made a rhythm part plays channel 10's snare, until a GS reset.
  const auto snareOn = [](OfflineSynth& s, int channel) {
    s.Short(kNoteOn | channel, 38, 100);
    std::vector<float> sound = s.Render(0.3);
    s.Short(kNoteOff | channel, 38, 127);
    s.Render(1.0);
    return sound;
  };
  const std::vector<float> snare = snareOn(synth, 9);
  ASSERT_GT(Rms(snare), 0.001);
  const std::vector<float> piano = snareOn(synth, 0);
  EXPECT_GT(RelativeDifference(snare, piano), 0.5);
  for (int channel = 1; channel < 16; ++channel) {
    if (channel == 9) continue;
    EXPECT_LT(RelativeDifference(piano, snareOn(synth, channel)), 1e-3) << "channel " << channel + 1;
  }
  const auto part = [](std::uint8_t block, std::uint8_t drums) {
    std::vector<std::uint8_t> message = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                         static_cast<std::uint8_t>(0x10 | block), 0x15, drums};
    message.push_back(RolandChecksum(std::span(message).subspan(5)));
    message.push_back(0xF7);
    return message;
  };
  synth.Exclusive(part(0x3, 1));
  EXPECT_LT(RelativeDifference(snare, snareOn(synth, 2)), 1e-3);
  synth.Exclusive(kGsReset);
  EXPECT_LT(RelativeDifference(piano, snareOn(synth, 2)), 1e-3);
}

TEST_F(SynthRender, SilenceAllStopsEveryChannel) {
  synth.Select(0, 0, 20);  // church organ: held as long as the key is
  synth.Short(kNoteOn, 60, 100);
  synth.Short(kNoteOn | 9, 49, 100);  // crash cymbal on the rhythm channel
  synth.Short(kNoteOn | 5, 67, 100);
  ASSERT_GT(Rms(synth.Render(0.3)), 0.01);
  synth.engine().SilenceAll();
  synth.Render(0.01);
  EXPECT_LT(Rms(synth.Render(0.1)), 1e-5);
}

}  // namespace
}  // namespace tonewell::testing

namespace tonewell::testing {
namespace {

// How loud the built-in synthesizer is: with reverb and chorus, as it plays in the window,
// after the GS reset that start-up sends.
class SynthLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!synth.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";
    synth.Exclusive(kGsReset);
    synth.Render(0.1);
  }
  // The part's settings as the note-on sequence sends them, reverb and chorus at `send`.
  void Settings(int send) {
    synth.Short(kControl, 91, send);
    synth.Short(kControl, 93, send);
    synth.Select(0, 0, 1);
  }

  OfflineSynth synth{true};
};

TEST_F(SynthLevel, APianoNoteAtVelocity100PeaksBetweenMinus15AndMinus9Dbfs) {
  Settings(40);
  synth.Short(kNoteOn, 60, 100);
  const double peak = PeakDbfs(synth.RenderStereo(2.0));
  EXPECT_GE(peak, -15.0);
  EXPECT_LE(peak, -9.0);
}

TEST_F(SynthLevel, SixteenNotesAtVelocity127WithFullReverbAndChorusNeverClip) {
  // A cluster in the middle, and a chord over five octaves.
  for (const int step : {1, 4}) {
    SCOPED_TRACE(step);
    synth.Exclusive(kGsReset);
    Settings(127);
    for (int i = 0; i < 16; ++i) synth.Short(kNoteOn, 36 + step * i, 127);
    EXPECT_LT(PeakDbfs(synth.RenderStereo(3.0)), 0.0);
    for (int i = 0; i < 16; ++i) synth.Short(kNoteOff, 36 + step * i, 127);
    synth.Render(3.0);
  }
}

// The output stage on its own: a quiet period is only raised, a loud one is held below the
// ceiling, and once it has passed the level comes back whole.
TEST(OutputLevelTest, RaisesQuietPeriodsHoldsALoudOneBelowTheCeilingAndLetsGoAfterIt) {
  OutputLevel level(OfflineSynth::kRate);
  const auto period = [&](float value) {
    std::vector<float> left(128, value), right(128, -value);
    level.Process(left, right);
    return std::pair(left, right);
  };
  const float quiet = 0.01f;
  EXPECT_EQ(period(quiet).first, std::vector<float>(128, quiet * OutputLevel::kGain));
  const auto [loudLeft, loudRight] = period(0.5f);
  for (std::size_t i = 0; i < loudLeft.size(); ++i) {
    ASSERT_LE(std::abs(loudLeft[i]), OutputLevel::kCeiling * 1.0001f) << i;
    ASSERT_LE(std::abs(loudRight[i]), OutputLevel::kCeiling * 1.0001f) << i;
  }
  EXPECT_GT(loudLeft.back(), 0.8f * OutputLevel::kCeiling) << "held far more than needed";
  // A tenth of a second later the hold is still letting go; after two seconds it is gone.
  std::vector<float> after;
  for (int i = 0; i < 37; ++i) after = period(quiet).first;
  EXPECT_LT(after.back(), 0.9f * quiet * OutputLevel::kGain);
  for (int i = 0; i < 750; ++i) after = period(quiet).first;
  EXPECT_EQ(after, std::vector<float>(128, quiet * OutputLevel::kGain));
}

}  // namespace
}  // namespace tonewell::testing
