#pragma once

#include <QObject>

#include "midi/MidiPort.h"
#include "midi/PlayerState.h"

class QWidget;

namespace tonewell {

// The thirteen controller sliders ScrollBar1 to ScrollBar13 with their labels.
class ControllerPanel final : public QObject {
  Q_OBJECT

 public:
  ControllerPanel(QWidget* effectPage, MidiPort& port, PlayerState& state);

  // The position of slider 1 to 13.
  int Position(int scrollBar) const;

 private:
  MidiPort& port_;
  PlayerState& state_;
};

}  // namespace tonewell
