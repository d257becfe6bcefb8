#include "synth/SoundfontPresets.h"

#include <fluidsynth.h>

#include <array>

namespace tonewell {
namespace {

constexpr int kPrograms = SoundingTones::kPrograms;
constexpr int kBanks = SoundingTones::kBanks;

// The name of the preset that each bank and program finds, null where no soundfont has one.
using PresetNames = std::array<std::array<const char*, kPrograms>, kBanks>;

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
      if (bank < 0 || bank >= kBanks || program < 0 || program >= kPrograms) continue;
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
  for (std::size_t bank = 0; bank < kBanks; ++bank) {
    for (std::size_t program = 0; program < kPrograms; ++program) {
      const char* own = names[bank][program];
      const char* sounding = own != nullptr ? own
                             : capitals[program] != nullptr ? capitals[program]
                                                            : capitals[0];
      SoundingTone& tone = tones.At(static_cast<int>(program) + 1, static_cast<int>(bank));
      tone.preset = sounding != nullptr ? sounding : "";
      tone.capitalTone = own == nullptr;
    }
  }
  return tones;
}

}  // namespace tonewell
