/*
 * Turns a table row of cents into a scale-tuning message and sends it through the port.
 */
#include "shaping/Temperaments.h"

#include "midi/ResultMessages.h"
#include "shaping/ExclusiveStatus.h"

namespace tonewell {

ScaleTuning TemperamentMessage(const Temperament& temperament) {
  TuningValues values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The table's cents run from -51 to 47, giving 13 to 111, which fits a 7-bit MIDI data byte.
    values[i] = static_cast<std::uint8_t>(64 + temperament.cents[i]);
  }
  return BuildScaleTuning(values);
}

void SendTemperament(const Temperament& temperament, MidiPort& port, PlayerState& state,
                     StatusSink& status, Notifier& notifier) {
  ShowExclusiveSending(status);
  // Stored before the send, because SendScaleTuning takes no message argument.
  port.ScaleTuningMessage = TemperamentMessage(temperament);
  if (auto message = TuningSendMessage(port.SendScaleTuning())) notifier.Notify(*message);
  ShowExclusiveSent(status, state);
}

}  // namespace tonewell
