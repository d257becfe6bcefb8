#include "synth/SynthModule.h"

#include <dlfcn.h>

#include <utility>

#include "synth/SynthDriver.h"

namespace tonewell {

SynthModuleDriver::SynthModuleDriver(std::vector<std::filesystem::path> modules, std::string soundfont)
    : modules_(std::move(modules)), soundfont_(std::move(soundfont)) {}

MmResult SynthModuleDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  if (device != 0) return MmResult::BadDeviceId;
  name = SynthDriver::ShownName();
  return MmResult::NoError;
}

bool SynthModuleDriver::Load() {
  if (synth_ != nullptr) return true;
  std::string failures;
  for (const std::filesystem::path& module : modules_) {
    // Only by a full path, so that no library of that name elsewhere on the search path runs
    // inside this program. The module stays loaded to the end: the libraries behind it
    // register types and threads that cannot be taken back.
    if (!module.is_absolute()) continue;
    void* library = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* error = ::dlerror();
      failures += '\n';
      failures += error != nullptr ? std::string(error) : module.string();
      continue;
    }
    using Make = MidiDriver* (*)(const char*);
    const auto make = reinterpret_cast<Make>(::dlsym(library, "tonewell_synth_driver"));
    if (make == nullptr) {
      failures += '\n';
      failures += module.string();
      continue;
    }
    using UseTranslator = void (*)(Translator);
    if (const auto use = reinterpret_cast<UseTranslator>(::dlsym(library, "tonewell_synth_use_translator"))) {
      use(InstalledTranslator());
    }
    synth_.reset(make(soundfont_.c_str()));
    return true;
  }
  note_ = Translated("Synthesizer", kModuleMissing) + failures;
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

std::string SynthModuleDriver::OpenNote() const {
  Loading();
  return synth_ != nullptr ? synth_->OpenNote() : note_;
}

const SoundingTones* SynthModuleDriver::Sounding(MidiHandle handle) const {
  Loading();
  return synth_ != nullptr ? synth_->Sounding(handle) : nullptr;
}

}  // namespace tonewell
