/*
 * Declares a QObject that holds the port, the player state and the status sink by reference, so
 * all three must outlive it.
 */
#pragma once

#include <QObject>

#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

class QWidget;

namespace tonewell {

// The insertion-effect buttons SpeedButton1 to SpeedButton4.
class EffectButtons final : public QObject {
  Q_OBJECT

 public:
  EffectButtons(QWidget* effectPage, MidiPort& port, PlayerState& state, StatusSink& status);

 private:
  MidiPort& port_;
  PlayerState& state_;
  StatusSink& status_;
};

}  // namespace tonewell
