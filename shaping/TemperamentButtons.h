/*
 * Declares a QObject that holds its port, player state, status sink and notifier by reference; it
 * owns none of them, so all four must outlive it.
 */
#pragma once

#include <QObject>

#include "midi/MidiPort.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

class QWidget;

namespace tonewell {

// The temperament buttons SpeedButton5 to SpeedButton12.
class TemperamentButtons final : public QObject {
  Q_OBJECT

 public:
  TemperamentButtons(QWidget* effectPage, MidiPort& port, PlayerState& state, StatusSink& status,
                     Notifier& notifier);

 private:
  MidiPort& port_;
  PlayerState& state_;
  StatusSink& status_;
  Notifier& notifier_;
};

}  // namespace tonewell
