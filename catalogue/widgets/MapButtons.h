#pragma once

#include <array>
#include <functional>

#include <QObject>

#include "midi/PlayerState.h"

class QRadioButton;
class QWidget;

namespace tonewell {

// The five map radio buttons in their frame on the effect page.
class MapButtons final : public QObject {
  Q_OBJECT

 public:
  MapButtons(QWidget* effectPage, PlayerState& state, std::function<void()> refreshCaptions);

  // Checks the radio button of a map, which runs its handler like a user's choice; a map
  // without a button checks none.
  void CheckMap(int map);

 private:
  // A radio button became checked: its map goes with the next note, the captions at once.
  void RadioButtonClick(int map);

  PlayerState& state_;
  std::function<void()> refreshCaptions_;
  std::array<QRadioButton*, kMapCount> buttons_{};
};

}  // namespace tonewell
