#pragma once

#include <array>

#include "midi/GsDataSet.h"
#include "midi/MidiPort.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"
#include "midi/UserText.h"

namespace tonewell {

// One temperament button: the deviation of each pitch class from equal temperament in
// cents, C, C#, D, Eb, E, F, F#, G, G#, A, Bb, B.
struct Temperament {
  int number;  // SpeedButton<number>
  const char* caption;
  int top;
  std::array<int, 12> cents;
};

inline constexpr int kTemperamentButtonLeft = 504;

// In on-screen order, top to bottom; the last two buttons stand in the opposite order of
// their numbers.
inline constexpr std::array<Temperament, 8> kTemperaments = {{
    {5, Untranslated("Temperaments", "平均律"), 32, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {6, Untranslated("Temperaments", "純正律（Ｃ）"), 72, {0, -8, 4, 16, -14, -2, -10, 2, 14, -16, 14, -12}},
    {7, Untranslated("Temperaments", "ピタゴラス音律"), 112, {0, 14, 4, -6, 8, -2, 12, 2, -8, 6, -4, 10}},
    {8, Untranslated("Temperaments", "ミーントーン音律"), 152, {0, -25, -7, 11, -14, 4, -21, -4, -28, 11, 7, -18}},
    {9, Untranslated("Temperaments", "キルンベルガー音律"), 192, {0, -10, -7, -6, -14, -2, -10, -4, -8, -11, -4, -12}},
    {10, Untranslated("Temperaments", "ヴェルクマイスター音律"), 232, {0, -10, -8, -6, -10, -2, -12, -4, -8, -12, -4, -8}},
    {12, Untranslated("Temperaments", "ヨトラの最適音律"), 272, {0, -7, -4, -7, -9, 0, -6, -1, -11, -9, -4, -10}},
    {11, Untranslated("Temperaments", "アラビア音律"), 312, {-6, 45, -2, -12, -51, -8, 43, -4, 47, 0, -10, -49}},
}};

// The scale-tuning message of part 1 for a temperament: each value is 64 plus the cents.
ScaleTuning TemperamentMessage(const Temperament& temperament);

// The whole click of a temperament button: the message is rebuilt into the port's
// ScaleTuningMessage, which a later device switch sends again, then sent through the tuning
// header with its waits; a failed send is told in a message box, and the status ends as
// sent either way.
void SendTemperament(const Temperament& temperament, MidiPort& port, PlayerState& state,
                     StatusSink& status, Notifier& notifier);

}  // namespace tonewell
