// The built-in synthesizer taken from its module: listed before it is loaded, loaded only by
// a full path, and once loaded the synthesizer itself answers the open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "midi/drivers/SynthDriver.h"
#include "midi/drivers/SynthModule.h"

namespace tonewell::testing {
namespace {

namespace fs = std::filesystem;

// No PulseAudio, an ALSA without devices, no JACK server: the synthesizer's open fails after
// its soundfonts are loaded, with its own note.
void NoAudioOutput() {
  setenv("PULSE_SERVER", "unix:/nonexistent/tonewell-pulse", 1);
  setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  setenv("JACK_DEFAULT_SERVER", "tonewell-no-such-server", 1);
}

TEST(SynthModule, IsListedUnderTheSynthesizersNameWithoutBeingLoaded) {
  SynthModuleDriver synth({"/nonexistent/tonewell-synth.so"}, "");
  std::string name;
  EXPECT_EQ(synth.GetNumDevs(), 1u);
  EXPECT_EQ(synth.GetDevCaps(0, name), MmResult::NoError);
  EXPECT_EQ(name, SynthDriver::kName);
  EXPECT_EQ(synth.GetDevCaps(1, name), MmResult::BadDeviceId);
  EXPECT_EQ(synth.OpenNote(), "");
}

TEST(SynthModule, OneThatCannotBeLoadedFailsTheOpenWithNoDriverAndNamesWhatWasTried) {
  // A file that is no library, and the real module by a relative path, which is never loaded.
  const fs::path garbage = fs::path(::testing::TempDir()) / "tonewell-not-a-module.so";
  std::ofstream(garbage) << "not a library";
  const fs::path relative = fs::relative(TONEWELL_SYNTH_MODULE);
  ASSERT_TRUE(relative.is_relative());
  SynthModuleDriver synth({garbage, relative, "/nonexistent/tonewell-synth.so"}, "");
  MidiHandle handle = 5;
  EXPECT_EQ(synth.Open(handle, 0), MmResult::NoDriver);
  EXPECT_EQ(handle, 0u);
  const std::string note = synth.OpenNote();
  EXPECT_EQ(note.rfind(SynthModuleDriver::kModuleMissing, 0), 0u) << note;
  EXPECT_NE(note.find(garbage.string()), std::string::npos) << note;
  EXPECT_NE(note.find("/nonexistent/tonewell-synth.so"), std::string::npos) << note;
  MidiHeader header;
  EXPECT_EQ(synth.ShortMsg(1, 0x403C90), MmResult::InvalidHandle);
  EXPECT_EQ(synth.PrepareHeader(1, header, kMidiHeaderSize), MmResult::InvalidHandle);
  EXPECT_EQ(synth.LongMsg(1, header, kMidiHeaderSize), MmResult::InvalidHandle);
  EXPECT_EQ(synth.Reset(1), MmResult::InvalidHandle);
  EXPECT_EQ(synth.Close(1), MmResult::InvalidHandle);
  EXPECT_EQ(synth.Sounding(1), nullptr);
}

TEST(SynthModule, TheBuiltModuleAnswersTheOpenAsTheSynthesizerDoes) {
  NoAudioOutput();
  // The first place that holds no module is passed over for the next.
  SynthModuleDriver synth({"/nonexistent/tonewell-synth.so", TONEWELL_SYNTH_MODULE},
                          "/nonexistent/Tonewell.sf2");
  MidiHandle handle = 5;
  EXPECT_EQ(synth.Open(handle, 0), MmResult::NoDriver);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(synth.OpenNote(), std::string(SynthDriver::kNoAudioOutput) +
                                  "\nサウンドフォント /nonexistent/Tonewell.sf2 が見つかりません。"
                                  "FluidR3 のサウンドフォントで鳴らします。");
}

}  // namespace
}  // namespace tonewell::testing
