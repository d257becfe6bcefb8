#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "midi/Controllers.h"
#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "midi/UserText.h"

namespace tonewell {

inline constexpr int kControllerSliderCount = 13;

// One slider of the controller panel: where it and its two labels stand, the value it
// starts at and returns to when its caption is clicked, what it sends and where it keeps
// its value. The eight sound controllers keep theirs in the slider alone.
struct ControllerSlider {
  int number;  // ScrollBar<number>
  int left;
  int top;
  const char* captionLabel;
  const char* caption;
  const char* valueLabel;
  int valueLeft;
  int startValue;
  std::optional<int> controller;     // none for the velocity
  std::int32_t PlayerState::*field;  // nullptr for the sound controllers
};

inline constexpr int kSliderWidth = 137;
inline constexpr int kSliderHeight = 17;
inline constexpr int kLabelRise = 24;  // the labels' tops stand this far above the slider's
inline constexpr int kSliderMaximum = 127;

inline constexpr std::array<ControllerSlider, kControllerSliderCount> kControllerSliders = {{
    {1, 24, 56, "Label14", Untranslated("Controllers", "ベロシティー="), "Label15", 96, 100, std::nullopt, &PlayerState::Velocity},
    {2, 24, 112, "Label16", Untranslated("Controllers", "コーラス="), "Label17", 80, 0, cc::kChorusSend, &PlayerState::Chorus},
    {3, 24, 168, "Label18", Untranslated("Controllers", "リバーブ="), "Label19", 80, 40, cc::kReverbSend, &PlayerState::Reverb},
    {4, 24, 224, "Label20", Untranslated("Controllers", "モジュレーション="), "Label21", 120, 0, cc::kModulation, &PlayerState::Modulation},
    {5, 24, 280, "Label22", Untranslated("Controllers", "パンポット="), "Label23", 88, 64, cc::kPan, &PlayerState::Pan},
    {6, 24, 336, "Label26", Untranslated("Controllers", "レゾナンス="), "Label27", 88, 64, cc::kResonance, nullptr},
    {7, 24, 392, "Label28", Untranslated("Controllers", "カットオフ="), "Label29", 80, 64, cc::kCutoff, nullptr},
    {8, 24, 456, "Label30", Untranslated("Controllers", "アタックタイム="), "Label31", 104, 64, cc::kAttackTime, nullptr},
    {9, 192, 56, "Label32", Untranslated("Controllers", "ディケイタイム="), "Label33", 280, 64, cc::kDecayTime, nullptr},
    {10, 192, 112, "Label34", Untranslated("Controllers", "リリースタイム="), "Label35", 280, 64, cc::kReleaseTime, nullptr},
    {11, 192, 168, "Label36", Untranslated("Controllers", "ビブラートレイト="), "Label37", 288, 64, cc::kVibratoRate, nullptr},
    {12, 192, 224, "Label38", Untranslated("Controllers", "ビブラートデプス="), "Label39", 288, 64, cc::kVibratoDepth, nullptr},
    {13, 192, 280, "Label40", Untranslated("Controllers", "ビブラートディレイ="), "Label41", 296, 64, cc::kVibratoDelay, nullptr},
}};

// Slider 1 to 13.
constexpr const ControllerSlider& ControllerSliderAt(int number) {
  return kControllerSliders[static_cast<std::size_t>(number - 1)];
}

// A slider's new position: kept in the player state where the slider has a field there, and
// sent at once as a control change on channel 1 where it has a controller, so a sounding
// note changes with it.
void ApplySliderPosition(const ControllerSlider& slider, int position, MidiPort& port,
                         PlayerState& state);

}  // namespace tonewell
