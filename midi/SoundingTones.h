#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tonewell {

// What a device really plays for one program and bank: the name its sound set gives the
// preset that sounds, and whether that preset is the capital tone standing in for a
// variation the device does not have.
struct SoundingTone {
  std::string preset;
  bool capitalTone = false;
};

// What a device plays for every program and bank, and for every drum set of its rhythm part,
// for a device that can tell (the built-in synthesizer knows its soundfonts); the pages show
// it beside the map's names.
class SoundingTones {
 public:
  static constexpr int kPrograms = 128;
  static constexpr int kBanks = 128;

  SoundingTones()
      : tones_(static_cast<std::size_t>(kPrograms * kBanks)),
        kits_(static_cast<std::size_t>(kPrograms)) {}

  // Program 1 to 128, bank 0 to 127, as the pages count them.
  SoundingTone& At(int program, int bank) { return tones_[Index(program, bank)]; }
  const SoundingTone& At(int program, int bank) const { return tones_[Index(program, bank)]; }
  // The kit that drum set `program` (1 to 128) plays; capitalTone marks the standard kit
  // standing in for a set the device does not have.
  SoundingTone& Kit(int program) { return kits_[static_cast<std::size_t>(program - 1)]; }
  const SoundingTone& Kit(int program) const {
    return kits_[static_cast<std::size_t>(program - 1)];
  }

 private:
  static std::size_t Index(int program, int bank) {
    return static_cast<std::size_t>(bank * kPrograms + program - 1);
  }

  std::vector<SoundingTone> tones_;
  std::vector<SoundingTone> kits_;
};

}  // namespace tonewell
