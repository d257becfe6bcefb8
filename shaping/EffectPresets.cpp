/*
 * Sends an effect button's one or two exclusive messages between the sending and the sent status
 * text.
 */
#include "shaping/EffectPresets.h"

#include "shaping/ExclusiveStatus.h"

namespace tonewell {
namespace {

void Send(MidiPort& port, std::span<const std::uint8_t> message) {
  port.SendExclusive(port.ExclusiveHeader, message.data(),
                     static_cast<std::uint32_t>(message.size()));
}

}  // namespace

void SendEffectPreset(const EffectPreset& preset, MidiPort& port, PlayerState& state,
                      StatusSink& status) {
  ShowExclusiveSending(status);
  Send(port, preset.first);
  // The pause follows the first message in every case, so "EFX off" waits 100 ms too although no
  // second message comes.
  port.sleeper().Sleep(100);
  if (preset.thenAssignOn) Send(port, kEfxAssignOn);
  ShowExclusiveSent(status, state);
}

}  // namespace tonewell
