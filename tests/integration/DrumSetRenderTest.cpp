// Drum mode heard on the built-in synthesizer, rendered offline: the messages are what the
// note engine sends, the sound what FluidSynth makes of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "OfflineSynth.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"

namespace tonewell::testing {
namespace {

// The offline synthesizer as Tonewell's one output device.
class OfflineDevice final : public MidiDriver {
 public:
  explicit OfflineDevice(OfflineSynth& synth) : synth_(synth) {}
  std::uint32_t GetNumDevs() override { return 1; }
  MmResult GetDevCaps(std::uint32_t, std::string& name) override {
    name = "offline";
    return MmResult::NoError;
  }
  MmResult Open(MidiHandle& handle, std::uint32_t) override {
    handle = 1;
    return MmResult::NoError;
  }
  MmResult Close(MidiHandle) override { return MmResult::NoError; }
  MmResult Reset(MidiHandle) override {
    synth_.engine().SilenceAll();
    return MmResult::NoError;
  }
  MmResult ShortMsg(MidiHandle, std::uint32_t message) override {
    synth_.engine().ShortMessage(message);
    return MmResult::NoError;
  }
  MmResult PrepareHeader(MidiHandle, MidiHeader&, std::uint32_t) override { return MmResult::NoError; }
  MmResult LongMsg(MidiHandle, MidiHeader& header, std::uint32_t) override {
    synth_.engine().Exclusive({header.data, header.length});
    return MmResult::NoError;
  }

 private:
  OfflineSynth& synth_;
};

class NoWaits final : public Sleeper {
 public:
  void Sleep(int) override {}
};

class NullStatus final : public StatusSink {
 public:
  void SetStatusText(const std::string&) override {}
  void ProcessPendingMessages() override {}
};

// A fresh synthesizer played through the note engine, on the SC-55 map.
class Player {
 public:
  Player() {
    catalogue_.BuildToneCatalogue();
    (void)port_.FillDeviceList();
    if (port_.OpenDevice(0) != MmResult::NoError) ADD_FAILURE() << "the device did not open";
    state.Map = 1;
  }
  // The current note held for `held` seconds and `after` seconds after its release.
  std::vector<float> Play(double held, double after) {
    engine_.StartNote();
    std::vector<float> sound = synth.Render(held);
    engine_.StopNote();
    const std::vector<float> tail = synth.Render(after);
    sound.insert(sound.end(), tail.begin(), tail.end());
    return sound;
  }

  OfflineSynth synth;
  PlayerState state;

 private:
  OfflineDevice device_{synth};
  NoWaits sleeper_;
  MidiPort port_{device_, sleeper_};
  ToneCatalogue catalogue_;
  RecordingView view_;
  NullStatus status_;
  NoteEngine engine_{port_, state, catalogue_, view_, status_};
};

std::vector<float> DrumNote(int set, int note) {
  Player player;
  player.state.DrumSet = set;
  player.state.Note = note;
  return player.Play(0.4, 0.2);
}

TEST(DrumSetRender, TheTr808SetSoundsUnlikeTheStandardSetOnTheSameKey) {
  try {
    OfflineSynth probe;
  } catch (const std::exception&) {
    GTEST_SKIP() << "FluidR3 soundfonts are not installed (fluid-soundfont-gm, fluid-soundfont-gs)";
  }
  for (const int note : {36, 38}) {
    SCOPED_TRACE("note " + std::to_string(note));
    const std::vector<float> standard = DrumNote(1, note);
    const std::vector<float> again = DrumNote(1, note);
    const std::vector<float> tr808 = DrumNote(26, note);
    ASSERT_GT(Rms(standard), 1e-3);
    ASSERT_GT(Rms(tr808), 1e-3);
    const double between = SpectralDistance(standard, tr808);
    const double same = SpectralDistance(standard, again);
    std::printf("note %d: standard against TR-808 %.1f dB, standard against itself %.3f dB\n",
                note, between, same);
    EXPECT_LT(same, 0.1);
    EXPECT_GT(between, 3.0);
  }
}

TEST(DrumSetRender, ChannelOneSoundsTheSameAfterDrumMode) {
  try {
    OfflineSynth probe;
  } catch (const std::exception&) {
    GTEST_SKIP() << "FluidR3 soundfonts are not installed (fluid-soundfont-gm, fluid-soundfont-gs)";
  }
  // Program 5 in bank 8: a variation the GS soundfont has, so that a stray bank select shows.
  const auto melodic = [](Player& player) {
    player.state.Program = 5;
    player.state.Bank = 8;
    player.state.Note = 60;
    return player.Play(0.5, 0.3);
  };
  Player fresh;
  const std::vector<float> before = melodic(fresh);

  Player drums;
  drums.state.DrumSet = 26;
  drums.state.Note = 38;
  drums.Play(0.3, 3.0);
  ASSERT_LT(Rms(drums.synth.Render(0.1)), 1e-5) << "the drum note has died away";
  drums.state.DrumSet = 0;  // as a program button leaves drum mode
  const std::vector<float> after = melodic(drums);

  // FluidSynth renders a note a little differently once any note has played before it, on
  // whatever channel (under 1 % of the level here): the waveform may differ by about that
  // much, the spectrum hardly at all, far less than another tone's does.
  Player other;
  other.state.Program = 5;
  other.state.Note = 60;
  const std::vector<float> capital = other.Play(0.5, 0.3);
  ASSERT_GT(Rms(before), 1e-3);
  std::vector<float> difference(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) difference[i] = after[i] - before[i];
  const double waveform = Rms(difference) / Rms(before);
  const double spectrum = SpectralDistance(before, after);
  std::printf("channel 1 after drum mode: waveform %.2e of the level, spectrum %.3f dB apart "
              "(bank 0 against bank 8: %.1f dB)\n",
              waveform, spectrum, SpectralDistance(before, capital));
  EXPECT_LT(waveform, 0.02);
  EXPECT_LT(spectrum, 0.2);
  EXPECT_GT(SpectralDistance(before, capital), 1.0);
}

}  // namespace
}  // namespace tonewell::testing
