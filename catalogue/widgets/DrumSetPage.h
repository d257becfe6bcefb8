#pragma once

#include <array>

#include <QObject>

#include "catalogue/ToneCatalogue.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/PlayerState.h"

class QWidget;

namespace tonewell {

class PageButton;

inline constexpr int kDrumSetCount = 128;

// The page of drum sets: button n stands for drum set n, the program change n - 1 of a GS
// module's rhythm part. Pressing it enters drum mode with that set and sounds the last drum
// note while it is held; the buttons otherwise behave as the program page's do.
class DrumSetPage final : public QObject {
  Q_OBJECT

 public:
  DrumSetPage(QWidget* page, PlayerState& state, NoteEngine& engine, const ToneCatalogue& catalogue,
              const MidiPort& port);

  // Each button names its set in the current map, or shows its number alone where the map
  // names none; where the open device tells which kit it plays, the tooltip says so too.
  void RefreshCaptions();
  // The kits the open device plays, after a device switch.
  void RefreshSounding();
  // Takes the drum set of a focused button of this page; any other widget changes nothing.
  void TakeSelection(const QWidget* widget);

  PageButton* button(int set) const { return buttons_[static_cast<std::size_t>(set - 1)]; }

 private:
  // Drum mode with the set; the next note is the last drum note played.
  void Select(int set);

  PlayerState& state_;
  NoteEngine& engine_;
  const ToneCatalogue& catalogue_;
  const MidiPort& port_;
  std::array<PageButton*, kDrumSetCount> buttons_{};
};

}  // namespace tonewell
