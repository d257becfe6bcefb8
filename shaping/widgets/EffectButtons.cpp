/*
 * Puts the insertion-effect buttons on the page as one radio group and sends the matching preset
 * when one is clicked. The preset's number serves as the button's id in the group, and that id
 * leads a click back to its table row.
 */
#include "shaping/widgets/EffectButtons.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>

#include "shaping/EffectPresets.h"
#include "shaping/widgets/SpeedButton.h"

namespace tonewell {

EffectButtons::EffectButtons(QWidget* effectPage, MidiPort& port, PlayerState& state,
                             StatusSink& status)
    : port_(port), state_(state), status_(status), group_(new QButtonGroup(this)) {
  for (const EffectPreset& preset : kEffectPresets) {
    AddSpeedButton(*group_, effectPage, preset.number, preset.caption, kEffectButtonLeft,
                   preset.top);
  }
  // Nothing is sent at start; the module starts without the effect after its GS reset.
  group_->button(kEffectPresets.front().number)->setChecked(true);
  // idClicked comes from clicks and not from setChecked, so checking the first button sends
  // nothing.
  connect(group_, &QButtonGroup::idClicked, this, &EffectButtons::SpeedButtonClick);
}

void EffectButtons::SpeedButtonClick(int speedButton) {
  // Always finds a row, since the group's ids come from this same table.
  const auto* preset = std::ranges::find(kEffectPresets, speedButton, &EffectPreset::number);
  SendEffectPreset(*preset, port_, state_, status_);
}

}  // namespace tonewell
