#pragma once

#include <functional>

#include <QObject>

#include "midi/PlayerState.h"

class QWidget;

namespace tonewell {

// The five map radio buttons in their frame on the effect page.
class MapButtons final : public QObject {
  Q_OBJECT

 public:
  MapButtons(QWidget* effectPage, PlayerState& state, std::function<void()> refreshCaptions);

  // Checks the radio button of a map, which runs its handler like a user's choice.
  void CheckMap(int map);

 private:
  PlayerState& state_;
  std::function<void()> refreshCaptions_;
};

}  // namespace tonewell
