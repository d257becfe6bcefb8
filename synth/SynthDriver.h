#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "midi/MidiDriver.h"
#include "midi/UserText.h"
#include "synth/SynthAudioOutput.h"
#include "synth/SynthEngine.h"

namespace tonewell {

// The built-in GS synthesizer as one MIDI output device, heard through the audio output.
// A soundfont named in the settings that cannot be loaded gives way to the system's FluidR3
// soundfonts, and the open's note says so. Open results: NotEnabled when no soundfont at all
// can be loaded, NoDriver when no audio output can be opened, Allocated while it is open
// already; the note of a failed open says what is missing.
class SynthDriver final : public MidiDriver {
 public:
  // The device's name as written; the list shows it in the user's language (ShownName).
  static constexpr const char* kName = Untranslated("Synthesizer", "Tonewell 内蔵シンセサイザー");
  static constexpr const char* kNoAudioOutput =
      Untranslated("Synthesizer",
                   "音声出力が見つかりません。PulseAudio か PipeWire のセッション、または JACK "
                   "サーバーを起動してから、音源を選び直してください。");
  static constexpr const char* kNoSoundfont =
      Untranslated("Synthesizer",
                   "FluidR3 のサウンドフォントが見つかりません。fluid-soundfont-gm と "
                   "fluid-soundfont-gs を入れてください。");

  // The name the device list shows.
  static std::string ShownName() { return Translated("Synthesizer", kName); }

  // `soundfont`: the soundfont named in the settings file, empty for the system's.
  explicit SynthDriver(std::string soundfont);

  // Opens the audio output again where it stopped (ReopenStoppedOutput), as the next note-on does.
  void Rescan() override { ReopenStoppedOutput(); }
  std::uint32_t GetNumDevs() override { return 1; }
  [[nodiscard]] MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  // Reads the soundfonts and the effects for the next open on a thread of its own; that
  // open starts the audio output with them, or fails as the reading did.
  void PrepareOpen(std::uint32_t device) override;
  [[nodiscard]] MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  // While the audio output has stopped, or could not be opened again since.
  bool Silent(MidiHandle handle) const override {
    return IsOpen(handle) && (output_ == nullptr || output_->Stopped());
  }
  std::string OpenNote() const override { return note_; }
  // The soundfonts' presets that sound, read when the soundfonts were loaded.
  const SoundingTones* Sounding(MidiHandle handle) const override {
    return IsOpen(handle) ? &engine_->Sounding() : nullptr;
  }

 private:
  static constexpr MidiHandle kHandle = 1;
  // The soundfonts loaded into an engine, or why they could not be.
  struct Loaded {
    MmResult result = MmResult::NoError;
    std::unique_ptr<SynthEngine> engine;
    std::string note;
  };
  bool IsOpen(MidiHandle handle) const { return handle == kHandle && engine_ != nullptr; }
  // Reads only soundfont_, so that it can run on another thread.
  Loaded LoadSoundfonts() const;
  // A stopped audio output is let go of and the audio systems are tried again, as at the open,
  // at most once per SynthAudioOutput::kStoppedAfter: a server started since is heard, with
  // no new open of the synthesizer.
  void ReopenStoppedOutput();

  std::string soundfont_;
  std::string note_;
  std::chrono::steady_clock::time_point lastReopen_;
  std::unique_ptr<SynthEngine> engine_;
  std::unique_ptr<SynthAudioOutput> output_;  // after engine_: stops before the engine goes
  std::future<Loaded> prepared_;  // last: a reading still under way ends before the rest goes
};

}  // namespace tonewell
