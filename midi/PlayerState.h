#pragma once

#include <cstdint>

namespace tonewell {

inline constexpr std::int32_t kDefaultMap = 4;  // SC-8850
inline constexpr int kMapCount = 5;             // GM, SC-55, SC-88, SC-88Pro, SC-8850

// What the next note plays. The eight sound controllers have no field: their values are
// the positions of the controller sliders.
struct PlayerState {
  std::int32_t Note = 60;
  std::int32_t Program = 1;
  std::int32_t Bank = 0;
  std::int32_t Map = kDefaultMap;
  std::int32_t Velocity = 100;
  std::int32_t Chorus = 0;
  std::int32_t Reverb = 40;
  std::int32_t Modulation = 0;
  std::int32_t Pan = 64;
  std::int32_t SoundingNotes = 0;
  std::int32_t KeyRepeatGuard = 0;
  // Drum mode: the drum set (program 1-128 of the rhythm part) that every note plays on MIDI
  // channel 10; 0 while notes play the program and bank on channel 1.
  std::int32_t DrumSet = 0;
  // The last note played in drum mode, which a drum set's button sounds: at first the snare.
  std::int32_t DrumNote = 38;

  // The start values of every field but Map, which comes from the settings file.
  void ResetToStartValues() {
    const std::int32_t map = Map;
    *this = PlayerState{};
    Map = map;
  }
};

// A map outside the five known ones (only a hand-edited settings file can hold one) is
// taken as the default, so the catalogue, the bank select LSB and the radio buttons always
// see a valid map.
constexpr std::int32_t SanitizeMap(long long map) {
  return map >= 0 && map < kMapCount ? static_cast<std::int32_t>(map) : kDefaultMap;
}

}  // namespace tonewell
