/*
 * Puts the temperament buttons on the page as one radio group and sends the matching tuning when
 * one is clicked. A click travels from the group's idClicked signal, with the button's number, to
 * the table row and on to SendTemperament.
 */
#include "shaping/widgets/TemperamentButtons.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>

#include "shaping/widgets/SpeedButton.h"
#include "shaping/Temperaments.h"

namespace tonewell {

TemperamentButtons::TemperamentButtons(QWidget* effectPage, MidiPort& port, PlayerState& state,
                                       StatusSink& status, Notifier& notifier)
    : port_(port),
      state_(state),
      status_(status),
      notifier_(notifier),
      group_(new QButtonGroup(this)) {
  for (const Temperament& temperament : kTemperaments) {
    AddSpeedButton(*group_, effectPage, temperament.number, temperament.caption,
                   kTemperamentButtonLeft, temperament.top);
  }
  // The port starts out holding the equal-temperament message, which a device switch sends.
  group_->button(kTemperaments.front().number)->setChecked(true);
  // Only clicks emit idClicked, so the button checked at start sends no tuning.
  connect(group_, &QButtonGroup::idClicked, this, &TemperamentButtons::SpeedButtonClick);
}

void TemperamentButtons::SpeedButtonClick(int speedButton) {
  // Looked up by number because the table is in screen order: button 12 is at index 6 and button
  // 11 at index 7.
  const auto* temperament = std::ranges::find(kTemperaments, speedButton, &Temperament::number);
  SendTemperament(*temperament, port_, state_, status_, notifier_);
}

}  // namespace tonewell
