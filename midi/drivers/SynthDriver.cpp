/*
 * Presents the built-in synthesizer as device 0 of a MIDI driver, with one open handle at a time.
 * Open loads the soundfonts into an engine and starts an audio output on it; the other calls check
 * the handle and pass their work to the engine. note_ gathers what the user should read about the
 * last Open, even one that succeeded.
 */
#include "midi/drivers/SynthDriver.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "midi/drivers/HeaderRules.h"
#include "midi/drivers/Soundfonts.h"

namespace tonewell {

SynthDriver::SynthDriver(std::string soundfont) : soundfont_(std::move(soundfont)) {}

MmResult SynthDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  if (device != 0) return MmResult::BadDeviceId;
  name = kName;
  return MmResult::NoError;
}

MmResult SynthDriver::LoadSoundfonts(std::unique_ptr<SynthEngine>& engine) {
  SynthEngineOptions options;
  if (!soundfont_.empty()) {
    // The configured soundfont is tried first. If it fails, the note says whether the file is
    // missing or unreadable, and the system's soundfonts are tried next.
    options.soundfonts = FindSoundfonts(soundfont_);
    if (SynthEngine::Create(options, engine) == MmResult::NoError) return MmResult::NoError;
    std::error_code error;
    const bool exists = std::filesystem::exists(soundfont_, error);
    note_ = "サウンドフォント " + soundfont_ + (exists ? " を読み込めません。" : " が見つかりません。");
  }
  options.soundfonts = FindSoundfonts("");
  const MmResult result = SynthEngine::Create(options, engine);
  if (result == MmResult::NotEnabled) {
    // NotEnabled means that no soundfont could be used; its text goes on a new line when the note
    // already names the configured file.
    note_ += note_.empty() ? kNoSoundfont : std::string("\n") + kNoSoundfont;
  } else if (result == MmResult::NoError && !note_.empty()) {
    note_ += "FluidR3 のサウンドフォントで鳴らします。";
  }
  return result;
}

MmResult SynthDriver::Open(MidiHandle& handle, std::uint32_t device) {
  handle = 0;
  note_.clear();
  if (device != 0) return MmResult::BadDeviceId;
  if (engine_ != nullptr) return MmResult::Allocated;
  // Engine and output stay in locals until both work, so a failure at either step leaves the
  // driver closed and Open can be tried again.
  std::unique_ptr<SynthEngine> engine;
  if (const MmResult r = LoadSoundfonts(engine); r != MmResult::NoError) return r;
  std::unique_ptr<SynthAudioOutput> output;
  if (const MmResult r = SynthAudioOutput::Start(*engine, output); r != MmResult::NoError) {
    note_ = note_.empty() ? std::string(kNoAudioOutput) : kNoAudioOutput + ("\n" + note_);
    return r;
  }
  engine_ = std::move(engine);
  output_ = std::move(output);
  handle = kHandle;
  return MmResult::NoError;
}

MmResult SynthDriver::Close(MidiHandle handle) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  // The output was started on the engine and must go first, while the engine still exists.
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
  engine_->ShortMessage(message);
  return MmResult::NoError;
}

MmResult SynthDriver::PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  return PrepareMidiHeader(header, size);
}

MmResult SynthDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  if (!IsOpen(handle)) return MmResult::InvalidHandle;
  // A header that fails the check is refused with that result, before its bytes reach the engine.
  if (const MmResult r = CheckMidiHeader(header, size); r != MmResult::NoError) return r;
  engine_->Exclusive(HeaderBytes(header));
  return MmResult::NoError;
}

}  // namespace tonewell
