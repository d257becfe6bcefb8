#pragma once

#include <QObject>

#include "midi/MidiPort.h"
#include "midi/Notifier.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

class QButtonGroup;
class QWidget;

namespace tonewell {

// The temperament buttons SpeedButton5 to SpeedButton12, one radio group with "平均律"
// down at start.
class TemperamentButtons final : public QObject {
  Q_OBJECT

 public:
  TemperamentButtons(QWidget* effectPage, MidiPort& port, PlayerState& state, StatusSink& status,
                     Notifier& notifier);

 private:
  void SpeedButtonClick(int speedButton);

  MidiPort& port_;
  PlayerState& state_;
  StatusSink& status_;
  Notifier& notifier_;
  QButtonGroup* group_ = nullptr;
};

}  // namespace tonewell
