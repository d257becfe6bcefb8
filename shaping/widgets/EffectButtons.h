#pragma once

#include <QObject>

#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "midi/StatusSink.h"

class QButtonGroup;
class QWidget;

namespace tonewell {

// The insertion-effect buttons SpeedButton1 to SpeedButton4, one radio group with
// "EFX off" down at start.
class EffectButtons final : public QObject {
  Q_OBJECT

 public:
  EffectButtons(QWidget* effectPage, MidiPort& port, PlayerState& state, StatusSink& status);

 private:
  void SpeedButtonClick(int speedButton);

  MidiPort& port_;
  PlayerState& state_;
  StatusSink& status_;
  QButtonGroup* group_ = nullptr;
};

}  // namespace tonewell
