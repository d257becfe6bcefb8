#pragma once

#include <QObject>

#include "catalogue/ToneCatalogue.h"
#include "midi/NoteEngine.h"
#include "midi/PlayerState.h"

class QLabel;
class QWidget;

namespace tonewell {

// The 128 program buttons and 128 bank buttons, their captions and the program picture.
class ProgramPages final : public QObject {
  Q_OBJECT

 public:
  ProgramPages(QWidget* programPage, QWidget* bankPage, QLabel* image1, PlayerState& state,
               NoteEngine& engine, const ToneCatalogue& catalogue);

  void RefreshButtonCaptions();

 private:
  PlayerState& state_;
  NoteEngine& engine_;
  const ToneCatalogue& catalogue_;
  QLabel* image1_;
};

}  // namespace tonewell
