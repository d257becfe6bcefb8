#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "midi/Controllers.h"
#include "midi/MidiInput.h"
#include "midi/ShortMessage.h"

namespace tonewell {

// What a keyboard's message becomes on the output. Notes on any channel sound on channel 1
// (in drum mode on channel 10, the channel of the settings' program change) with their own
// velocity; the first note after the settings changed brings them along, later ones go alone,
// so that a chord does not queue fifteen messages per note; a note-off goes only for a note
// this router let through and has not ended, to the channel that note went to. Pitch bend,
// modulation, expression and the three pedals go to channel 1; everything else is dropped.
//
// One thread at a time takes messages through it: the input's own thread while it passes
// them straight to the output, else the user-interface thread, and a hand-over waits until
// the other has let go. The settings come from the user-interface thread at any time,
// through Publish, without a lock: Take allocates nothing and never waits, so that a JACK
// process callback can run it.
class InputRouter {
 public:
  struct Route {
    enum class Kind { Dropped, NoteOn, NoteOff, Pass };
    Kind kind = Kind::Dropped;
    bool withSettings = false;  // a note-on that Settings() go before
    ShortMessage message;       // notes on the settings' channel, the rest on channel 1
  };

  // The settings a note-on would bring now. From the user-interface thread.
  void Publish(const NoteSettings& settings);

  Route Take(const InputMessage& m);
  // The settings the last note-on that brought them brought.
  const NoteSettings& Settings() const { return sentSettings_; }
  // After a device switch: the new device has heard none of the settings.
  void ForgetSentSettings() { sent_ = false; }
  // Ends what is held: `endNote` for every note-on still waiting for its note-off, then
  // `liftPedal` for each pedal left down, which would keep the ended notes ringing.
  template <typename EndNote, typename LiftPedal>
  void EndHeld(EndNote endNote, LiftPedal liftPedal);

 private:
  static constexpr std::array<int, 3> kPedals = {cc::kSustainPedal, cc::kSostenutoPedal,
                                                 cc::kSoftPedal};
  // The published settings as the taking thread last read them whole.
  const NoteSettings& ReadPublished();

  // A sequence lock: odd while Publish writes. A reader that finds it odd, or changed
  // after reading, keeps what it read last time, rather than waiting for a writer that
  // may have been put to sleep halfway.
  std::atomic<std::uint32_t> version_{0};
  std::array<std::atomic<std::uint32_t>, std::tuple_size_v<NoteSettings>> published_{};
  NoteSettings read_{};
  bool sent_ = false;
  NoteSettings sentSettings_{};
  // How many note-ons of each note number are waiting for their note-off, on channel 1 and
  // on channel 10.
  int& Held(int channel, int note) {
    return held_[channel == kRhythmChannel ? 1 : 0][static_cast<std::size_t>(note)];
  }
  std::array<std::array<int, 128>, 2> held_{};
  std::array<bool, kPedals.size()> pedalDown_{};
};

template <typename EndNote, typename LiftPedal>
void InputRouter::EndHeld(EndNote endNote, LiftPedal liftPedal) {
  for (const int channel : {kMelodicChannel, kRhythmChannel}) {
    for (int note = 0; note < 128; ++note) {
      for (int& held = Held(channel, note); held > 0; --held) {
        endNote(ShortMessage{kNoteOff + channel, note, 127});
      }
    }
  }
  for (std::size_t i = 0; i < kPedals.size(); ++i) {
    if (!pedalDown_[i]) continue;
    liftPedal(kPedals[i]);
    pedalDown_[i] = false;
  }
}

}  // namespace tonewell
