/*
 * Turns a note number into its key's place and name by arithmetic, counting the white keys up from
 * kLowestKeyNote.
 */
#include "surfaces/widgets/KeyTable.h"

#include <string>

namespace tonewell {
namespace {

int WhiteIndex(int note) {
  int index = 0;
  for (int n = kLowestKeyNote; n < note; ++n) {
    if (!IsBlackKey(n)) ++index;
  }
  return index;
}

}  // namespace

QRect KeyRect(int note) {
  if (IsBlackKey(note)) {
    // For note 30, WhiteIndex(29) is 0, so the top is 544 - 4 = 540.
    const int whiteBelowTop = 544 - 16 * WhiteIndex(note - 1);
    return {664, whiteBelowTop - 4, 41, 10};
  }
  return {664, 544 - 16 * WhiteIndex(note), 73, 17};
}

const char* NoteName(int note) {
  static const std::array<std::string, 128> kNames = [] {
    static constexpr const char* kPitch[] = {"C", "C#", "D", "D#", "E", "F",
                                             "F#", "G", "G#", "A", "A#", "B"};
    std::array<std::string, 128> names;
    // 60 / 12 - 1 gives octave 4; notes 0 to 11 get octave -1.
    for (int n = 0; n < 128; ++n) names[static_cast<std::size_t>(n)] = kPitch[n % 12] + std::to_string(n / 12 - 1);
    return names;
  }();
  return note >= 0 && note < 128 ? kNames[static_cast<std::size_t>(note)].c_str() : "";
}

}  // namespace tonewell
