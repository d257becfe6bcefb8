/*
 * Presents the synthesizer as a single MIDI device. Open takes an engine with its soundfonts
 * loaded, either from the reading PrepareOpen started or by loading on the spot, then starts an
 * audio output that renders from it. A non-null engine_ is what counts as open; output_ may be
 * empty meanwhile, after a failed reopening, and messages still reach the engine.
 */
#include "synth/SynthDriver.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "midi/HeaderRules.h"
#include "synth/Soundfonts.h"

namespace tonewell {

SynthDriver::SynthDriver(std::string soundfont) : soundfont_(std::move(soundfont)) {}

MmResult SynthDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  if (device != 0) return MmResult::BadDeviceId;
  name = ShownName();
  return MmResult::NoError;
}

SynthDriver::Loaded SynthDriver::LoadSoundfonts() const {
  Loaded loaded;
  SynthEngineOptions options;
  if (!soundfont_.empty()) {
    options.soundfonts = FindSoundfonts(soundfont_);
    loaded.result = SynthEngine::Create(options, loaded.engine);
    if (loaded.result == MmResult::NoError) return loaded;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined is reported as not
    // found.
    const bool exists = std::filesystem::exists(soundfont_, error);
    loaded.note = WithArgument(exists ? Translated("Synthesizer", "サウンドフォント %1 を読み込めません。")
                                      : Translated("Synthesizer", "サウンドフォント %1 が見つかりません。"),
                               soundfont_);
  }
  options.soundfonts = FindSoundfonts("");
  loaded.result = SynthEngine::Create(options, loaded.engine);
  if (loaded.result == MmResult::NotEnabled) {
    const std::string missing = Translated("Synthesizer", kNoSoundfont);
    loaded.note += loaded.note.empty() ? missing : "\n" + missing;
  } else if (loaded.result == MmResult::NoError && !loaded.note.empty()) {
    // A note here can only come from the named soundfont's failure, so this sentence tells what
    // sounds instead.
    loaded.note += Translated("Synthesizer", "FluidR3 のサウンドフォントで鳴らします。");
  }
  return loaded;
}

void SynthDriver::PrepareOpen(std::uint32_t device) {
  // prepared_ stays valid until Open collects it, so repeated calls start no second reading.
  if (device != 0 || engine_ != nullptr || prepared_.valid()) return;
  prepared_ = std::async(std::launch::async, [this] { return LoadSoundfonts(); });
}

MmResult SynthDriver::Open(MidiHandle& handle, std::uint32_t device) {
  handle = 0;
  note_.clear();
  if (device != 0) return MmResult::BadDeviceId;
  if (engine_ != nullptr) return MmResult::Allocated;
  // get() waits for a reading still under way and leaves prepared_ invalid, so after a failed open
  // the next one loads afresh.
  Loaded loaded = prepared_.valid() ? prepared_.get() : LoadSoundfonts();
  note_ = std::move(loaded.note);
  if (loaded.result != MmResult::NoError) return loaded.result;
  std::unique_ptr<SynthAudioOutput> output;
  // On failure the engine goes with the local loaded and engine_ stays null, so Open can be tried
  // again.
  if (const MmResult r = SynthAudioOutput::Start(*loaded.engine, output); r != MmResult::NoError) {
    const std::string noOutput = Translated("Synthesizer", kNoAudioOutput);
    note_ = note_.empty() ? noOutput : noOutput + "\n" + note_;
    return r;
  }
  // The output refers to the engine object itself, whose address does not change when its
  // unique_ptr is moved.
  engine_ = std::move(loaded.engine);
  output_ = std::move(output);
  handle = kHandle;
  return MmResult::NoError;
}

void SynthDriver::ReopenStoppedOutput() {
  if (engine_ == nullptr || !Silent(kHandle)) return;
  const auto now = std::chrono::steady_clock::now();
  // Keeps a run of note-ons from opening drivers each time: after a try at 10.0 s, a note at 10.4
  // s is passed over and one at 11.0 s tries again.
  if (now - lastReopen_ < SynthAudioOutput::kStoppedAfter) return;
  lastReopen_ = now;
  output_.reset();
  // Failing leaves output_ empty, which the next note-on tries again.
  (void)SynthAudioOutput::Start(*engine_, output_);
}

MmResult SynthDriver::Close(MidiHandle handle) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  // The output goes first because its driver calls into the engine for every period.
  output_.reset();
  engine_.reset();
  return MmResult::NoError;
}

MmResult SynthDriver::Reset(MidiHandle handle) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  engine_->SilenceAll();
  return MmResult::NoError;
}

MmResult SynthDriver::ShortMsg(MidiHandle handle, std::uint32_t message) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  // Only at a note-on, so that the controllers before it cost no look at the clock.
  if ((message & 0xF0) == 0x90) ReopenStoppedOutput();
  engine_->ShortMessage(message);
  return MmResult::NoError;
}

MmResult SynthDriver::PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  return PrepareMidiHeader(header, size);
}

MmResult SynthDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  // The header has to pass this check before its bytes are read. Exclusive reports nothing back,
  // so a message the engine ignores still gives NoError.
  if (const MmResult r = CheckMidiHeader(header, size); r != MmResult::NoError) return r;
  engine_->Exclusive(HeaderBytes(header));
  return MmResult::NoError;
}

}  // namespace tonewell
