/*
 * Forwards each MIDI driver call to a synthesizer made by a loaded module. PrepareOpen may start
 * the load on another thread, and Open loads on the spot if no driver exists yet. Both threads use
 * synth_ and note_ without a lock, so a method must call Loading before it touches either. With no
 * driver, calls that take a handle answer InvalidHandle, false or null.
 */
#include "synth/SynthModule.h"

#include <utility>

#include "platform/Modules.h"
#include "synth/SynthDriver.h"

namespace tonewell {

SynthModuleDriver::SynthModuleDriver(std::vector<std::filesystem::path> modules, std::string soundfont)
    : modules_(std::move(modules)), soundfont_(std::move(soundfont)) {}

void SynthModuleDriver::Rescan() {
  Loading();
  if (synth_ != nullptr) synth_->Rescan();
}

// Needs no wait, as it reads neither synth_ nor note_; only device 0 exists.
MmResult SynthModuleDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  if (device != 0) return MmResult::BadDeviceId;
  name = SynthDriver::ShownName();
  return MmResult::NoError;
}

// Runs on the loading thread too, so it must not call Loading, which would wait for itself. A
// failure leaves synth_ null, so the next Open tries again.
bool SynthModuleDriver::Load() {
  if (synth_ != nullptr) return true;
  std::vector<std::string> failures;
  const std::optional<Module> module = LoadModuleWith(modules_, "tonewell_synth_driver", failures);
  if (module) {
    using UseTranslator = void (*)(Translator);
    // The translator goes in before the driver is made, so texts made during construction are
    // translated too; a module without this entry point is still used.
    if (const auto use = reinterpret_cast<UseTranslator>(module->Find("tonewell_synth_use_translator"))) {
      use(InstalledTranslator());
    }
    using Make = MidiDriver* (*)(const char*);
    synth_.reset(reinterpret_cast<Make>(module->Find("tonewell_synth_driver"))(soundfont_.c_str()));
    return true;
  }
  note_ = Translated("Synthesizer", kModuleMissing);
  for (const std::string& failure : failures) note_ += '\n' + failure;
  return false;
}

void SynthModuleDriver::PrepareOpen(std::uint32_t device) {
  Loading();
  if (device != 0) return;
  if (synth_ != nullptr) {
    synth_->PrepareOpen(device);
    return;
  }
  loading_ = std::async(std::launch::async, [this] {
    if (Load()) synth_->PrepareOpen(0);
  });
}

// get() leaves the future invalid, so later calls return at once; an exception from the load is
// rethrown here, once.
void SynthModuleDriver::Loading() const {
  if (loading_.valid()) loading_.get();
}

MmResult SynthModuleDriver::Open(MidiHandle& handle, std::uint32_t device) {
  handle = 0;
  Loading();
  if (device != 0) return MmResult::BadDeviceId;
  if (!Load()) return MmResult::NoDriver;
  return synth_->Open(handle, device);
}

MmResult SynthModuleDriver::Close(MidiHandle handle) {
  Loading();
  return synth_ != nullptr ? synth_->Close(handle) : MmResult::InvalidHandle;
}

MmResult SynthModuleDriver::Reset(MidiHandle handle) {
  Loading();
  return synth_ != nullptr ? synth_->Reset(handle) : MmResult::InvalidHandle;
}

MmResult SynthModuleDriver::ShortMsg(MidiHandle handle, std::uint32_t message) {
  Loading();
  return synth_ != nullptr ? synth_->ShortMsg(handle, message) : MmResult::InvalidHandle;
}

MmResult SynthModuleDriver::PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  Loading();
  return synth_ != nullptr ? synth_->PrepareHeader(handle, header, size) : MmResult::InvalidHandle;
}

MmResult SynthModuleDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  Loading();
  return synth_ != nullptr ? synth_->LongMsg(handle, header, size) : MmResult::InvalidHandle;
}

bool SynthModuleDriver::Silent(MidiHandle handle) const {
  Loading();
  return synth_ != nullptr && synth_->Silent(handle);
}

// Empty until a load has failed; once a driver exists, its own note replaces the failure text.
std::string SynthModuleDriver::OpenNote() const {
  Loading();
  return synth_ != nullptr ? synth_->OpenNote() : note_;
}

const SoundingTones* SynthModuleDriver::Sounding(MidiHandle handle) const {
  Loading();
  return synth_ != nullptr ? synth_->Sounding(handle) : nullptr;
}

}  // namespace tonewell
