#pragma once

#include <array>

#include <QObject>

#include "midi/MidiPort.h"
#include "midi/PlayerState.h"
#include "shaping/ControllerSliders.h"

class QLabel;
class QScrollBar;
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
  // Runs only when a slider's position really changes, by the user or by a caption click.
  void ScrollBarChange(int scrollBar, int position);
  // Puts the slider back to its start value.
  void LabelClick(int scrollBar);

  MidiPort& port_;
  PlayerState& state_;
  std::array<QScrollBar*, kControllerSliderCount> scrollBars_{};
  std::array<QLabel*, kControllerSliderCount> valueLabels_{};
};

}  // namespace tonewell
