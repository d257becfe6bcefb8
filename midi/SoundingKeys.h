#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace tonewell {

// Which notes sound on the output, as the messages sent to it tell, whatever sent them (the
// mouse, the letter keys, a MIDI keyboard): a note-on that went through lights its note, and
// its note-off (or a note-on of velocity 0), All Sound Off or All Notes Off on its channel,
// and everything that silences the device (a reset, the GS reset, a close, an open) put it
// out again. A note sounds while any channel plays it.
class SoundingKeys {
 public:
  // Told of every note that lights up or goes out.
  using Changed = std::function<void(int note, bool sounding)>;
  void OnChange(Changed changed) { changed_ = std::move(changed); }

  // A short message as it went to the device; `delivered` when the device took it.
  void Sent(int status, int data1, int data2, bool delivered);
  // The device sounds nothing any more.
  void Silence();

  bool Sounding(int note) const { return channels_[static_cast<std::size_t>(note & 0x7F)] != 0; }

 private:
  void Set(int note, std::uint16_t channels);

  // Per note, a bit for each channel that plays it.
  std::array<std::uint16_t, 128> channels_{};
  Changed changed_;
};

}  // namespace tonewell
