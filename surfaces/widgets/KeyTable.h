#pragma once

#include <array>
#include <QRect>

namespace tonewell {

inline constexpr int kKeyCount = 60;
inline constexpr int kLowestKeyNote = 29;   // F1
inline constexpr int kHighestKeyNote = 88;  // E6

// The note of each key control, Shape1 to Shape60, as the window description binds them.
inline constexpr std::array<int, kKeyCount> kShapeNotes = {
    88, 86, 84, 87, 85, 83, 81, 79, 77, 76, 74, 82, 80, 78, 72, 71, 69, 67, 65, 64,
    62, 60, 59, 57, 55, 53, 52, 50, 48, 47, 45, 43, 41, 40, 38, 36, 35, 33, 31, 75,
    73, 70, 68, 66, 63, 61, 58, 56, 54, 51, 49, 46, 44, 42, 39, 37, 34, 32, 29, 30};

constexpr bool IsBlackKey(int note) {
  const int pitchClass = note % 12;
  return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 ||
         pitchClass == 10;
}

// The rectangle of a key in the window's client area: white keys 73 x 17 stacked upwards
// from F1 at y 544 with one pixel of overlap, black keys 41 x 10 straddling the border 4
// pixels above the white key a semitone below.
QRect KeyRect(int note);

// "C4" for note 60.
const char* NoteName(int note);

}  // namespace tonewell
