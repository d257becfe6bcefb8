// What the built-in synthesizer says it plays for each program and bank, against what
// FluidSynth itself picks when the note-on sequence selects them.
#include <gtest/gtest.h>
#include <fluidsynth.h>

#include <cstdio>
#include <memory>
#include <string>

#include "synth/Soundfonts.h"
#include "synth/SynthEngine.h"

namespace tonewell::testing {
namespace {

class SoundfontPresets : public ::testing::Test {
 protected:
  void SetUp() override {
    SynthEngineOptions options;
    options.soundfonts = FindSoundfonts("");
    options.effects = false;
    // Every sample in memory at once, so that selecting all 16,384 tones loads nothing.
    options.dynamicSampleLoading = false;
    if (SynthEngine::Create(options, engine) != MmResult::NoError) {
      GTEST_SKIP() << "FluidR3 soundfonts are not installed (fluid-soundfont-gm, fluid-soundfont-gs)";
    }
  }

  // The preset that sounds on part 1 after bank select MSB and program change.
  fluid_preset_t* Selected(int program, int bank) {
    engine->ShortMessage(static_cast<std::uint32_t>(0xB0 | (bank << 16)));
    engine->ShortMessage(static_cast<std::uint32_t>(0xC0 | ((program - 1) << 8)));
    return fluid_synth_get_channel_preset(engine->synth(), 0);
  }

  std::unique_ptr<SynthEngine> engine;
};

TEST_F(SoundfontPresets, EveryProgramAndBankNamesThePresetFluidSynthPlays) {
  const SoundingTones& sounding = engine->Sounding();
  int capitalTones = 0;
  for (int bank = 0; bank < SoundingTones::kBanks; ++bank) {
    for (int program = 1; program <= SoundingTones::kPrograms; ++program) {
      fluid_preset_t* preset = Selected(program, bank);
      ASSERT_NE(preset, nullptr);
      const SoundingTone& told = sounding.At(program, bank);
      const bool own = fluid_preset_get_banknum(preset) == bank &&
                       fluid_preset_get_num(preset) == program - 1;
      ASSERT_EQ(told.preset, fluid_preset_get_name(preset))
          << "program " << program << " bank " << bank;
      ASSERT_EQ(told.capitalTone, !own) << "program " << program << " bank " << bank;
      capitalTones += told.capitalTone ? 1 : 0;
    }
  }
  // FluidR3 has variations in a few banks only: most buttons of the bank page fall back.
  EXPECT_GT(capitalTones, 10000);
}

TEST_F(SoundfontPresets, KnownTonesOfFluidR3) {
  const SoundingTones& sounding = engine->Sounding();
  struct Case {
    int program, bank;
    bool capitalTone;
  };
  // Bank 0 comes from the GM soundfont, bank 8 of program 5 from the GS one; bank 5 has no
  // piano, so the capital tone's piano plays there.
  for (const Case& c : {Case{1, 0, false}, Case{5, 8, false}, Case{1, 5, true}}) {
    SCOPED_TRACE("program " + std::to_string(c.program) + " bank " + std::to_string(c.bank));
    EXPECT_EQ(sounding.At(c.program, c.bank).capitalTone, c.capitalTone);
    EXPECT_FALSE(sounding.At(c.program, c.bank).preset.empty());
  }
  std::printf("program 5: bank 0 \"%s\", bank 8 \"%s\"; program 1 bank 5 \"%s\" (capital tone)\n",
              sounding.At(5, 0).preset.c_str(), sounding.At(5, 8).preset.c_str(),
              sounding.At(1, 5).preset.c_str());
  EXPECT_EQ(sounding.At(1, 5).preset, sounding.At(1, 0).preset);
  EXPECT_NE(sounding.At(5, 8).preset, sounding.At(5, 0).preset);
}

TEST_F(SoundfontPresets, EveryDrumSetNamesTheKitFluidSynthPlaysOnChannelTen) {
  const SoundingTones& sounding = engine->Sounding();
  int standIns = 0;
  for (int set = 1; set <= SoundingTones::kPrograms; ++set) {
    // The drum preamble's bank selects and program change.
    engine->ShortMessage(0x0420B9);
    engine->ShortMessage(0x0000B9);
    engine->ShortMessage(static_cast<std::uint32_t>(0xC9 | ((set - 1) << 8)));
    fluid_preset_t* preset = fluid_synth_get_channel_preset(engine->synth(), 9);
    ASSERT_NE(preset, nullptr);
    const SoundingTone& told = sounding.Kit(set);
    ASSERT_EQ(told.preset, fluid_preset_get_name(preset)) << "set " << set;
    const bool own = fluid_preset_get_num(preset) == set - 1;
    ASSERT_EQ(told.capitalTone, !own) << "set " << set;
    standIns += told.capitalTone ? 1 : 0;
  }
  // FluidR3 has the GS sets at their numbers and a few more; it has no CM-64/32L set, for
  // which the standard kit plays.
  EXPECT_FALSE(sounding.Kit(1).capitalTone);
  EXPECT_FALSE(sounding.Kit(26).capitalTone);
  EXPECT_TRUE(sounding.Kit(128).capitalTone);
  EXPECT_EQ(sounding.Kit(128).preset, sounding.Kit(1).preset);
  EXPECT_GT(standIns, 64);
  std::printf("kits: 1 \"%s\", 26 \"%s\", 128 \"%s\"; %d sets play the standard kit\n",
              sounding.Kit(1).preset.c_str(), sounding.Kit(26).preset.c_str(),
              sounding.Kit(128).preset.c_str(), standIns);
}

}  // namespace
}  // namespace tonewell::testing
