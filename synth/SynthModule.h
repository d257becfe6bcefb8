#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiDriver.h"
#include "midi/UserText.h"

namespace tonewell {

// The built-in synthesizer, loaded from a module of its own at its first open. FluidSynth,
// the LV2 host and the many libraries behind them take a large share of a program's start
// when they are linked in; loaded this way they are read on a thread of their own while the
// window is made. Until then the device is listed by its name, as the synthesizer lists it.
class SynthModuleDriver final : public MidiDriver {
 public:
  static constexpr const char* kModuleMissing =
      Untranslated("Synthesizer", "内蔵シンセサイザーのモジュールを読み込めません: ");

  // `modules`: where the module may be, by full path, tried in order. `soundfont`: the
  // soundfont named in the settings file, empty for the system's.
  SynthModuleDriver(std::vector<std::filesystem::path> modules, std::string soundfont);

  void Rescan() override;
  std::uint32_t GetNumDevs() override { return 1; }
  [[nodiscard]] MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  // Loads the module and lets the synthesizer prepare its open, both on a thread of their
  // own; every other call waits until the module is loaded.
  void PrepareOpen(std::uint32_t device) override;
  // NoDriver, with a note naming the module, when no module can be loaded.
  [[nodiscard]] MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  bool Silent(MidiHandle handle) const override;
  std::string OpenNote() const override;
  const SoundingTones* Sounding(MidiHandle handle) const override;

 private:
  bool Load();
  // Waits for a load that PrepareOpen began, so that synth_ and note_ are settled.
  void Loading() const;

  std::vector<std::filesystem::path> modules_;
  std::string soundfont_;
  std::string note_;
  std::unique_ptr<MidiDriver> synth_;
  mutable std::future<void> loading_;  // last: a load still under way ends before the rest goes
};

// The module's entry points: the synthesizer driver for `soundfont`, owned by the caller;
// and the translator the program uses, so that the module's texts are in the same language.
extern "C" MidiDriver* tonewell_synth_driver(const char* soundfont);
extern "C" void tonewell_synth_use_translator(Translator translator);

}  // namespace tonewell
