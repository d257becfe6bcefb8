// The insertion effect of part 1 on the built-in synthesizer, heard offline: what each effect
// does to the sound, and that everything else stays as dry as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "OfflineSynth.h"
#include "midi/GsDataSet.h"
#include "shaping/EffectPresets.h"
#include "synth/SynthAudioOutput.h"

namespace tonewell::testing {
namespace {

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;

using Message = std::span<const std::uint8_t>;

struct Tone {
  int bank;
  int program;
  int note;
};
constexpr Tone kSine = {8, 81, 60};   // "Sine Wave": a fundamental and nothing else
constexpr Tone kSaw = {0, 82, 48};    // "Saw Wave": every harmonic, for the notches to show in
constexpr Tone kPiano = {0, 1, 60};

class InsertionEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!synth.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";
  }

  void Send(std::initializer_list<Message> messages) {
    for (Message m : messages) synth.Exclusive(m);
  }

  OfflineSynth synth;
};

// A held note: `seconds` of sound after its first 0.2 s, then the note released.
std::vector<float> Held(OfflineSynth& synth, const Tone& tone, double seconds, int velocity = 100,
                        int channel = 0) {
  synth.Select(channel, tone.bank, tone.program);
  synth.Short(kNoteOn | channel, tone.note, velocity);
  synth.Render(0.2);
  std::vector<float> sound = synth.Render(seconds);
  synth.Short(kNoteOff | channel, tone.note, 127);
  synth.Render(1.0);
  return sound;
}

double Thd(const std::vector<float>& sound) {
  return HarmonicDistortion(sound, PitchHz(sound, EqualTemperedHz(kSine.note)));
}

// How far a render is from a reference, in dB below the reference's level.
double DifferenceDb(const std::vector<float>& reference, const std::vector<float>& other) {
  std::vector<float> difference(reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) difference[i] = reference[i] - other[i];
  return Decibels(std::max(Rms(difference), 1e-12) / Rms(reference));
}

// Loud minus soft: the level difference in dB between a velocity-127 and a velocity-40 note.
double VelocitySpreadDb(OfflineSynth& synth) {
  const double loud = Rms(Held(synth, kSine, 0.5, 127));
  const double soft = Rms(Held(synth, kSine, 0.5, 40));
  return Decibels(loud / soft);
}

// What a phaser does to a saw tone's first 20 harmonics over one second, seen as the level of
// each harmonic against the dry render's in ten windows of 0.1 s: the tone's own beating cancels
// out, and what is left is the effect's response at the harmonics.
struct NotchMovement {
  double spreadDb;      // per harmonic, highest minus lowest over the windows; averaged
  int notchPositions;   // how many different harmonics the deepest notch falls on
};

NotchMovement MeasureNotchMovement(OfflineSynth& dry, OfflineSynth& wet) {
  const std::vector<float> reference = Held(dry, kSaw, 1.0);
  const std::vector<float> sound = Held(wet, kSaw, 1.0);
  const double f0 = PitchHz(reference, EqualTemperedHz(kSaw.note));
  constexpr std::size_t kHarmonics = 20;
  constexpr std::size_t kWindows = 10;
  const std::size_t length = sound.size() / kWindows;
  std::vector<double> lowest(kHarmonics, 1e9), highest(kHarmonics, -1e9);
  std::vector<std::size_t> notches;
  for (std::size_t w = 0; w < kWindows; ++w) {
    const auto dryLevels =
        HarmonicLevels(std::span(reference).subspan(w * length, length), f0, kHarmonics);
    const auto wetLevels =
        HarmonicLevels(std::span(sound).subspan(w * length, length), f0, kHarmonics);
    std::vector<double> response(kHarmonics);
    for (std::size_t k = 0; k < kHarmonics; ++k) {
      response[k] = Decibels(wetLevels[k] / dryLevels[k]);
      lowest[k] = std::min(lowest[k], response[k]);
      highest[k] = std::max(highest[k], response[k]);
    }
    const auto deepest = std::min_element(response.begin(), response.end()) - response.begin();
    if (std::find(notches.begin(), notches.end(), deepest) == notches.end()) {
      notches.push_back(static_cast<std::size_t>(deepest));
    }
  }
  double sum = 0.0;
  for (std::size_t k = 0; k < kHarmonics; ++k) sum += highest[k] - lowest[k];
  return {sum / kHarmonics, static_cast<int>(notches.size())};
}

TEST_F(InsertionEffect, DistortionFillsASineWithHarmonics) {
  OfflineSynth dry;
  const double before = Thd(Held(dry, kSine, 0.5));
  Send({kEfxTypeDistortion, kEfxAssignOn});
  const double after = Thd(Held(synth, kSine, 0.5));
  std::printf("THD of a sine at C4: dry %.2f %%, distortion %.1f %%\n", 100 * before, 100 * after);
  EXPECT_LT(before, 0.05);
  EXPECT_GT(after, 0.20);
}

TEST_F(InsertionEffect, CompressorNarrowsTheGapBetweenSoftAndLoudNotes) {
  OfflineSynth dry;
  const double drySpread = VelocitySpreadDb(dry);
  Send({kEfxTypeCompressor, kEfxAssignOn});
  const double compressedSpread = VelocitySpreadDb(synth);
  std::printf("velocity 127 over 40: dry %.1f dB, compressor %.1f dB, narrowed by %.1f dB\n",
              drySpread, compressedSpread, drySpread - compressedSpread);
  EXPECT_GT(drySpread - compressedSpread, 6.0);
}

TEST_F(InsertionEffect, PhaserNotchesMoveThroughTheSpectrum) {
  OfflineSynth dry;
  Send({kEfxTypePhaser, kEfxAssignOn});
  const NotchMovement moved = MeasureNotchMovement(dry, synth);
  std::printf("phaser over a second: harmonics move %.1f dB, deepest notch on %d harmonics\n",
              moved.spreadDb, moved.notchPositions);
  EXPECT_GT(moved.spreadDb, 3.0);
  EXPECT_GE(moved.notchPositions, 3);
}

// Message sequences that must leave part 1 as dry as a synthesizer that never had any.
TEST_F(InsertionEffect, OffResetAndUnknownTypesLeavePartOneDry) {
  constexpr std::array<std::uint8_t, 12> kEfxTypeThru = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                                         0x03, 0x00, 0x01, 0x00, 0x3C, 0xF7};
  constexpr std::array<std::uint8_t, 12> kEfxTypeEnhancer = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                                             0x03, 0x00, 0x01, 0x03, 0x39, 0xF7};
  struct Case {
    const char* name;
    std::vector<Message> messages;
  };
  const Case cases[] = {
      {"assign off after distortion", {kEfxTypeDistortion, kEfxAssignOn, kEfxAssignOff}},
      {"GS reset after compressor", {kEfxTypeCompressor, kEfxAssignOn, kGsReset}},
      {"GS reset after phaser", {kEfxTypePhaser, kEfxAssignOn, kGsReset}},
      {"thru type", {kEfxTypeDistortion, kEfxAssignOn, kEfxTypeThru}},
      {"unknown type (enhancer)", {kEfxTypeEnhancer, kEfxAssignOn}},
      {"type without assign", {kEfxTypeDistortion}},
  };
  for (const Case& c : cases) {
    OfflineSynth dry, wet;
    const std::vector<float> expected = Held(dry, kPiano, 0.5);
    for (Message m : c.messages) wet.Exclusive(m);
    const double db = DifferenceDb(expected, Held(wet, kPiano, 0.5));
    std::printf("%s: %.0f dB from dry\n", c.name, db);
    EXPECT_LT(db, -80.0) << c.name;
  }
}

TEST_F(InsertionEffect, OtherChannelsStayDryUnderEveryEffect) {
  // Channels 2 and 16 beside part 1, 3 and 9 among those that play on FluidSynth channels of
  // another number, 10 the rhythm channel.
  for (const int channel : {1, 2, 8, 9, 15}) {
    for (Message type : {Message(kEfxTypeDistortion), Message(kEfxTypeCompressor),
                         Message(kEfxTypePhaser)}) {
      OfflineSynth dry, wet;
      wet.Exclusive(type);
      wet.Exclusive(kEfxAssignOn);
      const double db = DifferenceDb(Held(dry, kPiano, 0.5, 100, channel),
                                     Held(wet, kPiano, 0.5, 100, channel));
      std::printf("channel %d under type %02X %02X: %.0f dB from dry\n", channel + 1, type[8],
                  type[9], db);
      EXPECT_LT(db, -80.0) << "channel " << channel + 1;
    }
  }
}

TEST_F(InsertionEffect, TypeSentWhileOffIsHeardFromAssignOn) {
  Send({kEfxAssignOff, kEfxTypeDistortion});
  EXPECT_LT(Thd(Held(synth, kSine, 0.5)), 0.05);
  Send({kEfxAssignOn});
  EXPECT_GT(Thd(Held(synth, kSine, 0.5)), 0.20);
}

// With reverb and chorus on, as the synthesizer plays: what a sine at C4 on part 1 leaves
// ringing once the note itself has died away, against the held note's level.
struct Tail {
  double levelDb;
  double thd;
};

Tail ReverbTail(std::initializer_list<Message> messages, int reverbLevel) {
  OfflineSynth synth(true);
  synth.Short(0xB0, 91, reverbLevel);
  synth.Short(0xB0, 93, 0);
  for (Message m : messages) synth.Exclusive(m);
  synth.Select(0, kSine.bank, kSine.program);
  synth.Short(kNoteOn, kSine.note, 100);
  const std::vector<float> held = synth.Render(1.0);
  synth.Short(kNoteOff, kSine.note, 127);
  synth.Render(0.25);  // the note's own release
  const std::vector<float> tail = synth.Render(0.3);
  const auto heldEnd = std::span(held).last(held.size() / 2);
  // The reverb smears the pitch too much to be measured again: the sine's own is taken.
  return {Decibels(std::max(Rms(tail), 1e-12) / Rms(heldEnd)),
          HarmonicDistortion(tail, EqualTemperedHz(kSine.note))};
}

// A GS module sends the effect's output on to reverb and chorus: the reverb of a distorted
// note rings distorted, at the part's reverb level, and nothing of the clean note reaches it.
TEST(InsertionEffectSends, ReverbRingsWithTheEffectsOutputAtThePartsLevel) {
  if (!OfflineSynth().Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed";
  const Tail dry = ReverbTail({}, 127);
  const Tail distorted = ReverbTail({kEfxTypeDistortion, kEfxAssignOn}, 127);
  const Tail unsent = ReverbTail({kEfxTypeDistortion, kEfxAssignOn}, 0);
  std::printf("reverb tail: dry %.1f dB THD %.1f %%, distortion %.1f dB THD %.1f %%, "
              "distortion at level 0 %.1f dB\n",
              dry.levelDb, 100 * dry.thd, distorted.levelDb, 100 * distorted.thd, unsent.levelDb);
  EXPECT_GT(dry.levelDb, -40.0);
  EXPECT_LT(dry.thd, 0.05);
  EXPECT_NEAR(distorted.levelDb, dry.levelDb, 6.0);
  EXPECT_GT(distorted.thd, 0.20);
  EXPECT_LT(unsent.levelDb, distorted.levelDb - 30.0);
}

// The part's own sends, held back while the effect sends for it, come back with the levels
// last sent once the effect is gone.
TEST(InsertionEffectSends, PartsOwnSendsReturnWhenTheEffectGoes) {
  if (!OfflineSynth().Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed";
  constexpr std::array<std::uint8_t, 12> kEfxTypeThru = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                                         0x03, 0x00, 0x01, 0x00, 0x3C, 0xF7};
  const std::vector<Message> leavings[] = {{kEfxAssignOff}, {kEfxTypeThru}};
  for (const std::vector<Message>& leave : leavings) {
    OfflineSynth plain(true), wet(true);
    for (OfflineSynth* synth : {&plain, &wet}) {
      synth->Short(0xB0, 91, 127);
      synth->Short(0xB0, 93, 127);
    }
    wet.Exclusive(kEfxTypeDistortion);
    wet.Exclusive(kEfxAssignOn);
    for (Message m : leave) wet.Exclusive(m);
    const double db = DifferenceDb(Held(plain, kPiano, 0.5), Held(wet, kPiano, 0.5));
    std::printf("sends after the effect left: %.0f dB from a synthesizer without it\n", db);
    EXPECT_LT(db, -80.0);
  }
}

// The audio driver's callback is what the user hears: the effect goes through it as well,
// with periods longer than the effect's buffers, as JACK may ask.
TEST_F(InsertionEffect, AudioOutputPeriodsCarryTheEffect) {
  Send({kEfxTypeDistortion, kEfxAssignOn});
  synth.Select(0, kSine.bank, kSine.program);
  synth.Short(kNoteOn, kSine.note, 100);
  synth.Render(0.2);
  constexpr int kPeriod = 1024;
  std::vector<float> left(kPeriod), right(kPeriod), heard;
  while (heard.size() < static_cast<std::size_t>(0.5 * OfflineSynth::kRate)) {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    float* out[] = {left.data(), right.data()};
    ASSERT_EQ(SynthAudioOutput::RenderPeriod(&synth.engine(), kPeriod, 0, nullptr, 2, out), 0);
    for (int i = 0; i < kPeriod; ++i) heard.push_back(0.5f * (left[i] + right[i]));
  }
  EXPECT_GT(Thd(heard), 0.20);
}

TEST(InsertionEffectWithoutPlugins, PlaysDryAndSaysWhatToInstall) {
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("tonewell-no-lv2-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  const char* const before = std::getenv("LV2_PATH");
  const std::string saved = before != nullptr ? before : "";
  setenv("LV2_PATH", empty.c_str(), 1);
  ::testing::internal::CaptureStderr();
  OfflineSynth bare;
  const std::string console = ::testing::internal::GetCapturedStderr();
  if (before != nullptr) {
    setenv("LV2_PATH", saved.c_str(), 1);
  } else {
    unsetenv("LV2_PATH");
  }
  std::filesystem::remove(empty);
  if (!bare.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";

  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
  EXPECT_NE(console.find("swh-lv2"), std::string::npos) << console;
  OfflineSynth dry;
  bare.Exclusive(kEfxTypeDistortion);
  bare.Exclusive(kEfxAssignOn);
  EXPECT_LT(DifferenceDb(Held(dry, kPiano, 0.5), Held(bare, kPiano, 0.5)), -80.0);
}

// Without the plugin that takes the effect into FluidSynth's mix, part 1 keeps its own sends
// to reverb and chorus and plays dry, and the console says which file was missing.
TEST(InsertionEffectWithoutPlugins, MissingInsertionPluginLeavesTheSendsAndPlaysDry) {
  const std::filesystem::path missing = "/nonexistent/tonewell-insertion.so";
  ::testing::internal::CaptureStderr();
  OfflineSynth bare(true, missing);
  const std::string console = ::testing::internal::GetCapturedStderr();
  if (!bare.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";

  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
  EXPECT_NE(console.find(missing.string()), std::string::npos) << console;
  OfflineSynth plain(true);
  for (OfflineSynth* synth : {&plain, &bare}) synth->Short(0xB0, 91, 127);
  bare.Exclusive(kEfxTypeDistortion);
  bare.Exclusive(kEfxAssignOn);
  EXPECT_LT(DifferenceDb(Held(plain, kPiano, 0.5), Held(bare, kPiano, 0.5)), -80.0);
}

// A plugin file of the same name and label that is not the synthesizer's own, or is of another
// version of its hook, is never run: the console says so in one line, and part 1 plays dry.
TEST(InsertionEffectWithoutPlugins, ForeignPluginOfTheSameNameIsRefusedAndPartOnePlaysDry) {
  const std::filesystem::path plugins[] = {TONEWELL_UNREGISTERED_PLUGIN,
                                           TONEWELL_OTHER_VERSION_PLUGIN};
  OfflineSynth plain(true);
  if (!plain.Loaded()) GTEST_SKIP() << "FluidR3_GM.sf2 is not installed (fluid-soundfont-gm)";
  plain.Short(0xB0, 91, 127);
  const std::vector<float> dry = Held(plain, kPiano, 0.5);
  for (const std::filesystem::path& plugin : plugins) {
    ::testing::internal::CaptureStderr();
    OfflineSynth refused(true, plugin);
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "Tonewell: " + plugin.string() +
                           " is not the insertion plugin of this Tonewell (hook version 2); "
                           "part 1 plays dry\n");
    refused.Short(0xB0, 91, 127);
    refused.Exclusive(kEfxTypeDistortion);
    refused.Exclusive(kEfxAssignOn);
    EXPECT_LT(DifferenceDb(dry, Held(refused, kPiano, 0.5)), -80.0) << plugin;
  }
}

}  // namespace
}  // namespace tonewell::testing
