#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "midi/GsDataSet.h"
#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"
#include "midi/UserText.h"

namespace tonewell {

// The insertion effect (EFX) of part 1: the effect type and the part's EFX assign.
inline constexpr auto kEfxTypeDistortion = EfxTypeDataSet(kEfxDistortion);
inline constexpr auto kEfxTypeCompressor = EfxTypeDataSet(kEfxCompressor);
inline constexpr auto kEfxTypePhaser = EfxTypeDataSet(kEfxPhaser);
inline constexpr auto kEfxAssignOn = PartOneEfxAssignDataSet(true);
inline constexpr auto kEfxAssignOff = PartOneEfxAssignDataSet(false);

// One effect button: its first message, and whether part 1 is then routed through the
// effect. "EFX off" only takes the part off and leaves the effect type as it was.
struct EffectPreset {
  int number;  // SpeedButton<number>
  const char* caption;
  int top;
  std::span<const std::uint8_t> first;
  bool thenAssignOn;
};

inline constexpr int kEffectButtonLeft = 360;

inline constexpr std::array<EffectPreset, 4> kEffectPresets = {{
    {1, Untranslated("EffectPresets", "EFX off"), 32, kEfxAssignOff, false},
    {2, Untranslated("EffectPresets", "Distortion(EFX)"), 72, kEfxTypeDistortion, true},
    {3, Untranslated("EffectPresets", "Comperssor(EFX)"), 112, kEfxTypeCompressor, true},
    {4, Untranslated("EffectPresets", "Phaser(EFX)"), 152, kEfxTypePhaser, true},
}};

// The whole click of an effect button: the status texts, the message or two through the
// exclusive header with the module's 100 ms pause between them, and the count of sounding
// notes cleared. Results are not looked at: the status always ends as sent.
void SendEffectPreset(const EffectPreset& preset, MidiPort& port, PlayerState& state,
                      StatusSink& status);

}  // namespace tonewell
