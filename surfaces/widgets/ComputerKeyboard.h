#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QObject>

#include "midi/NoteEngine.h"
#include "midi/PlayerState.h"

class QComboBox;
class QKeyEvent;
class QWidget;

namespace tonewell {

inline constexpr int kLetterKeyCount = 13;

// The letter keys A W S E D F T G Y H U J K play notes 60 to 72 wherever the focus is,
// except in a text field, which they type into.
// The window sees every key before the focused control does; a focused page button first
// lends its program or bank to the note.
class ComputerKeyboard final : public QObject {
  Q_OBJECT

 public:
  // Takes the program or bank that the focused widget selects, if it selects one.
  using SelectionTaker = std::function<void(const QWidget* focused)>;

  // `lists` are the drop-down lists that must not take the letter keys.
  ComputerKeyboard(QWidget* window, std::vector<const QComboBox*> lists, PlayerState& state,
                   NoteEngine& engine, SelectionTaker takeSelection);

  void ClearHeldKeys();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormKeyDown(const QKeyEvent& event);
  void FormKeyUp(const QKeyEvent& event);
  // Releases that go to another window would leave the held notes sounding.
  void FormDeactivate();
  // Whether the event is on its way to the control it is meant for, rather than being
  // handed on to a parent that control left it to.
  bool ReachesFocusedControl(const QObject* receiver) const;

  QWidget* window_;
  std::vector<const QComboBox*> lists_;
  PlayerState& state_;
  NoteEngine& engine_;
  SelectionTaker takeSelection_;
  std::array<bool, kLetterKeyCount> heldKeyFlags_{};
};

}  // namespace tonewell
