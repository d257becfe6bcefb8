/*
 * Follows the short messages sent and keeps a mask of playing channels for each note. Every change
 * of a mask goes through Set, which reports only the step between silent and sounding.
 */
#include "midi/SoundingKeys.h"

#include "midi/Controllers.h"
#include "midi/ShortMessage.h"

namespace tonewell {
namespace {

constexpr int kAllNotesOff = 123;

}  // namespace

void SoundingKeys::Set(int note, std::uint16_t channels) {
  std::uint16_t& now = channels_[static_cast<std::size_t>(note)];
  const bool was = now != 0;
  // Stored before the callback runs, so that Sounding already gives the new state there.
  now = channels;
  if (was != (channels != 0) && changed_) changed_(note, channels != 0);
}

void SoundingKeys::Sent(int status, int data1, int data2, bool delivered) {
  const int kind = status & 0xF0;
  const auto channel = static_cast<std::uint16_t>(1u << (status & 0x0F));
  const int note = data1 & 0x7F;
  const std::uint16_t playing = channels_[static_cast<std::size_t>(note)];
  if (kind == kNoteOn && data2 != 0) {
    if (delivered) Set(note, playing | channel);
  } else if (kind == kNoteOn || kind == kNoteOff) {
    // Clears one channel's bit, delivered or not. A note on channels 0 and 9 has mask 0x0201;
    // after channel 0's note-off 0x0200 remains and it still sounds.
    Set(note, playing & static_cast<std::uint16_t>(~channel));
  } else if (kind == kControlChange && (data1 == cc::kAllSoundOff || data1 == kAllNotesOff)) {
    for (int n = 0; n < static_cast<int>(channels_.size()); ++n) {
      Set(n, channels_[static_cast<std::size_t>(n)] & static_cast<std::uint16_t>(~channel));
    }
  }
}

void SoundingKeys::Silence() {
  for (int n = 0; n < static_cast<int>(channels_.size()); ++n) Set(n, 0);
}

}  // namespace tonewell
