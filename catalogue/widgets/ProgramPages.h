#pragma once

#include <array>

#include <QObject>

#include "catalogue/ToneCatalogue.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/PlayerState.h"

class QLabel;
class QWidget;

namespace tonewell {

class PageButton;

inline constexpr int kPageButtonCount = 256;  // Button1 to Button256

// The 128 program buttons and 128 bank buttons, their captions and the program picture.
class ProgramPages final : public QObject {
  Q_OBJECT

 public:
  ProgramPages(QWidget* programPage, QWidget* bankPage, QLabel* picture, PlayerState& state,
               NoteEngine& engine, const ToneCatalogue& catalogue, const MidiPort& port);

  // The program page names every program in the current bank, the bank page every bank of
  // the current program, both in the current map. Where the open device tells what it really
  // plays, every button says so too.
  void RefreshButtonCaptions();
  // What the open device really plays, for the program and bank the captions were written
  // for: after a device switch, which leaves the captions as they are.
  void RefreshSounding();
  void ShowProgramPicture(int program);

  // Takes the program or bank that the widget selects, if it is one of the page buttons;
  // any other widget leaves the player state as it is.
  void TakeSelection(const QWidget* widget);

 private:
  // Button n selects program n (1 to 128) or bank n - 129 (129 to 256).
  void Select(int n);
  // Frames the buttons of the current program and bank, and only those.
  void ShowCurrent();
  // The handlers of every page button, told apart by the button's number.
  void ButtonMouseDown(int n);
  void ButtonMouseUp();
  void ButtonKeyDown(int n, bool space);
  void ButtonKeyUp();

  PageButton* button(int n) const { return buttons_[static_cast<std::size_t>(n - 1)]; }

  PlayerState& state_;
  NoteEngine& engine_;
  const ToneCatalogue& catalogue_;
  const MidiPort& port_;
  QLabel* picture_;
  std::array<PageButton*, kPageButtonCount> buttons_{};
  // The program and bank of the last caption refresh.
  int captionProgram_ = 1;
  int captionBank_ = 0;
  // The buttons framed now; 0 for none.
  int currentProgramButton_ = 0;
  int currentBankButton_ = 0;
};

}  // namespace tonewell
