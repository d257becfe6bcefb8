#include "synth/SoundfontPresets.h"

#include <fluidsynth.h>

#include <array>

namespace tonewell {
namespace {

constexpr int kPrograms = SoundingTones::kPrograms;
constexpr int kBanks = SoundingTones::kBanks;
// Where soundfonts keep their drum kits, and where FluidSynth looks for them on its drum channel.
constexpr int kDrumBank = 128;

// The name of the preset that each bank (the drum bank last) and program finds, null where no
// soundfont has one.
using PresetNames = std::array<std::array<const char*, kPrograms>, kDrumBank + 1>;

// A preset of its own, else the stand-in FluidSynth takes, else (no preset at all) nothing.
SoundingTone Found(const char* own, const char* standIn) {
  const char* sounding = own != nullptr ? own : standIn;
  return {sounding != nullptr ? sounding : "", own == nullptr};
}

// Every soundfont's presets, walked once each, from the bottom of the stack to the top, so
// that a soundfont's preset covers those of the soundfonts beneath it.
void ReadPresets(fluid_synth_t* synth, PresetNames& names) {
  for (int i = fluid_synth_sfcount(synth) - 1; i >= 0; --i) {
    fluid_sfont_t* sfont = fluid_synth_get_sfont(synth, static_cast<unsigned int>(i));
    if (sfont == nullptr) continue;
    const int offset = fluid_synth_get_bank_offset(synth, fluid_sfont_get_id(sfont));
    fluid_sfont_iteration_start(sfont);
    while (fluid_preset_t* preset = fluid_sfont_iteration_next(sfont)) {
      const int bank = fluid_preset_get_banknum(preset) + offset;
      const int program = fluid_preset_get_num(preset);
      if (bank < 0 || bank > kDrumBank || program < 0 || program >= kPrograms) continue;
      names[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)] =
          fluid_preset_get_name(preset);
    }
  }
}

}  // namespace

SoundingTones ReadSoundingTones(fluid_synth_t* synth) {
  PresetNames names{};
  ReadPresets(synth, names);
  const auto& capitals = names[0];
  SoundingTones tones;
  const auto& kits = names[kDrumBank];
  for (std::size_t program = 0; program < kPrograms; ++program) {
    const int shown = static_cast<int>(program) + 1;
    const char* capital = capitals[program] != nullptr ? capitals[program] : capitals[0];
    for (std::size_t bank = 0; bank < kBanks; ++bank) {
      tones.At(shown, static_cast<int>(bank)) = Found(names[bank][program], capital);
    }
    tones.Kit(shown) = Found(kits[program], kits[0]);
  }
  return tones;
}

}  // namespace tonewell
