/*
 * Decides what each keyboard message becomes on the output, and carries the note settings between
 * threads. Publish writes the packed settings between two steps of the version; ReadPublished
 * keeps its copy only if the version held still. Take uses that copy to choose the note channel
 * and to see whether the settings changed, and keeps the note counts and pedal states that EndHeld
 * works off.
 */
#include "midi/InputRouter.h"

#include <algorithm>

namespace tonewell {
namespace {

constexpr int kPedalDownFrom = 64;
constexpr int kReadAttempts = 4;

// The channel the settings' program change goes to, which the notes follow.
int NoteChannel(const NoteSettings& settings) {
  return (settings.back().status & 0x0F) == kRhythmChannel ? kRhythmChannel : kMelodicChannel;
}

}  // namespace

void InputRouter::Publish(const NoteSettings& settings) {
  const std::uint32_t version = version_.load(std::memory_order_relaxed);
  version_.store(version + 1, std::memory_order_relaxed);
  // Keeps the new settings from being seen without the odd version; the release store at the end
  // keeps the even version from being seen before the settings.
  std::atomic_thread_fence(std::memory_order_release);
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const ShortMessage& m = settings[i];
    published_[i].store(PackShort(m.status, m.data1, m.data2), std::memory_order_relaxed);
  }
  version_.store(version + 2, std::memory_order_release);
}

const NoteSettings& InputRouter::ReadPublished() {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    const std::uint32_t before = version_.load(std::memory_order_acquire);
    if ((before & 1) != 0) continue;
    std::array<std::uint32_t, std::tuple_size_v<NoteSettings>> packed{};
    for (std::size_t i = 0; i < packed.size(); ++i) {
      packed[i] = published_[i].load(std::memory_order_relaxed);
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    // A version of 4 before and 6 after means the copy may mix two publishes, so it is discarded
    // and tried again. When no attempt succeeds, read_ is returned as it was.
    if (version_.load(std::memory_order_relaxed) != before) continue;
    for (std::size_t i = 0; i < packed.size(); ++i) {
      const auto [status, data1, data2] = UnpackShort(packed[i]);
      read_[i] = {status, data1, data2};
    }
    break;
  }
  return read_;
}

InputRouter::Route InputRouter::Take(const InputMessage& m) {
  // Only channel messages of three bytes with a status byte first come through.
  if (m.size != 3 || m.bytes[0] < 0x80 || m.bytes[0] >= 0xF0 || m.bytes[1] >= 0x80 ||
      m.bytes[2] >= 0x80) {
    return {};
  }
  const int kind = m.bytes[0] & 0xF0;
  const int data1 = m.bytes[1];
  const int data2 = m.bytes[2];
  const bool noteOff = kind == kNoteOff || (kind == kNoteOn && data2 == 0);
  if (kind == kNoteOn && !noteOff) {
    const NoteSettings& settings = ReadPublished();
    const int channel = NoteChannel(settings);
    // After ForgetSentSettings even unchanged settings go out again, because sent_ is false.
    const bool withSettings = !sent_ || settings != sentSettings_;
    sent_ = true;
    sentSettings_ = settings;
    // A count, not a flag: a key number struck twice before its release needs two note-offs.
    ++Held(channel, data1);
    return {Route::Kind::NoteOn, withSettings, {kNoteOn + channel, data1, data2}};
  }
  if (noteOff) {
    // On the settings' channel first, should the same note sound in both modes.
    int channel = NoteChannel(ReadPublished());
    if (Held(channel, data1) == 0) {
      channel = channel == kRhythmChannel ? kMelodicChannel : kRhythmChannel;
    }
    // A note this router did not let through, or has already ended, sounds nowhere.
    int& held = Held(channel, data1);
    if (held == 0) return {};
    --held;
    // The kind is kept, so a note-on with velocity 0 leaves as one, only moved to the channel that
    // holds the note.
    return {Route::Kind::NoteOff, false, {kind + channel, data1, data2}};
  }
  if (kind == kPitchBend) return {Route::Kind::Pass, false, {kPitchBend, data1, data2}};
  if (kind != kControlChange) return {};
  const auto pedal = std::find(kPedals.begin(), kPedals.end(), data1);
  if (data1 != cc::kModulation && data1 != cc::kExpression && pedal == kPedals.end()) return {};
  if (pedal != kPedals.end()) {
    // A value of 64 marks the pedal down and 63 marks it up; either is passed on as it came.
    pedalDown_[static_cast<std::size_t>(pedal - kPedals.begin())] = data2 >= kPedalDownFrom;
  }
  return {Route::Kind::Pass, false, {kControlChange, data1, data2}};
}

}  // namespace tonewell
