#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

namespace tonewell {

// The insertion effect (EFX) of part 1: the effect type at 40 03 00 and the part's EFX
// assign at 40 41 22, as complete GS data sets with their checksums.
inline constexpr std::array<std::uint8_t, 12> kEfxTypeDistortion = {
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x01, 0x11, 0x2B, 0xF7};
inline constexpr std::array<std::uint8_t, 12> kEfxTypeCompressor = {
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x01, 0x30, 0x0C, 0xF7};
inline constexpr std::array<std::uint8_t, 12> kEfxTypePhaser = {
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x01, 0x20, 0x1C, 0xF7};
inline constexpr std::array<std::uint8_t, 11> kEfxAssignOn = {
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x01, 0x5C, 0xF7};
inline constexpr std::array<std::uint8_t, 11> kEfxAssignOff = {
    0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x41, 0x22, 0x00, 0x5D, 0xF7};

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
    {1, "EFX off", 32, kEfxAssignOff, false},
    {2, "Distortion(EFX)", 72, kEfxTypeDistortion, true},
    {3, "Comperssor(EFX)", 112, kEfxTypeCompressor, true},
    {4, "Phaser(EFX)", 152, kEfxTypePhaser, true},
}};

// The whole click of an effect button: the status texts, the message or two through the
// exclusive header with the module's 100 ms pause between them, and the count of sounding
// notes cleared. Results are not looked at: the status always ends as sent.
void SendEffectPreset(const EffectPreset& preset, MidiPort& port, PlayerState& state,
                      StatusSink& status);

}  // namespace tonewell
