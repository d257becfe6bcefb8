/*
 * Fills a page with 128 buttons and turns presses into a drum set choice and a held note. Mouse
 * and keys both go through Select before a note starts, so the shared PlayerState already holds
 * the new set by then. Captions depend on the current map and sounding kits on the open port, so
 * each needs its refresh call when that changes.
 */
#include "catalogue/widgets/DrumSetPage.h"

#include <QString>

#include "catalogue/widgets/PageButton.h"

namespace tonewell {

DrumSetPage::DrumSetPage(QWidget* page, PlayerState& state, NoteEngine& engine,
                         const ToneCatalogue& catalogue, const MidiPort& port)
    : state_(state), engine_(engine), catalogue_(catalogue), port_(port) {
  // Created in number order, in the program page's places, so the tab order follows them.
  for (int set = 1; set <= kDrumSetCount; ++set) {
    auto* b = new PageButton(set, page);
    b->setObjectName(QStringLiteral("DrumSetButton%1").arg(set));
    // Sets count from 1 and the array from 0: set 128 sits at index 127.
    buttons_[static_cast<std::size_t>(set - 1)] = b;
    connect(b, &PageButton::mouseDown, this, [this, set] {
      Select(set);
      engine_.StartNote();
    });
    connect(b, &PageButton::mouseUp, this, [this] { engine_.StopNote(); });
    // Each key reported here selects the set, but only the space bar also starts the note.
    connect(b, &PageButton::keyDown, this, [this, set](bool space) {
      Select(set);
      if (space) engine_.GuardedStartNote();
    });
    connect(b, &PageButton::spaceUp, this, [this] { engine_.GuardedStopNote(); });
  }
}

void DrumSetPage::RefreshCaptions() {
  for (int set = 1; set <= kDrumSetCount; ++set) {
    const std::string_view name = catalogue_.DrumSetName(set, state_.Map);
    button(set)->SetCaption(set,
                            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  RefreshSounding();
}

void DrumSetPage::RefreshSounding() {
  const SoundingTones* sounding = port_.Sounding();
  for (int set = 1; set <= kDrumSetCount; ++set) {
    // When the port reports no tones, each button is given null in place of an earlier device's
    // kit.
    button(set)->SetSounding(sounding != nullptr ? &sounding->Kit(set) : nullptr);
  }
}

void DrumSetPage::TakeSelection(const QWidget* widget) {
  for (int set = 1; set <= kDrumSetCount; ++set) {
    // Selects without starting a note.
    if (button(set) == widget) Select(set);
  }
}

void DrumSetPage::Select(int set) {
  state_.DrumSet = set;
  state_.Note = state_.DrumNote;
}

}  // namespace tonewell
