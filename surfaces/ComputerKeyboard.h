#pragma once

#include <QObject>

#include "midi/NoteEngine.h"
#include "midi/PlayerState.h"

class QComboBox;
class QWidget;

namespace tonewell {

// The letter keys A W S E D F T G Y H U J K play notes 60 to 72 wherever the focus is.
class ComputerKeyboard final : public QObject {
  Q_OBJECT

 public:
  ComputerKeyboard(QWidget* window, QComboBox* comboBox1, PlayerState& state, NoteEngine& engine);

  void ClearHeldKeys();

 private:
  QWidget* window_;
  PlayerState& state_;
  NoteEngine& engine_;
};

}  // namespace tonewell
