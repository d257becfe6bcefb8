/*
 * Builds the 256 page buttons and turns presses on them into a chosen program or bank and a note.
 * A button's signal brings its number to a handler, which runs Select before it calls the engine,
 * so the shared player state already holds the new program or bank when the note is asked for.
 * Selecting moves only the frames; captions and sounding texts change when one of the refresh
 * methods is called. Buttons 1 to 128 stand for programs 1 to 128, buttons 129 to 256 for banks 0
 * to 127.
 */
#include "catalogue/widgets/ProgramPages.h"

#include <QLabel>
#include <QString>

#include "catalogue/widgets/PageButton.h"
#include "catalogue/widgets/ProgramPicture.h"

namespace tonewell {
namespace {

constexpr int kFirstBankButton = 129;

bool IsBankButton(int n) { return n >= kFirstBankButton; }

// Button17 to Button22 keep the picture shown before on any key but Space.
bool KeepsPictureOnKeys(int n) { return n >= 17 && n <= 22; }

QString Text(std::string_view toneName) {
  return QString::fromUtf8(toneName.data(), static_cast<qsizetype>(toneName.size()));
}

}  // namespace

ProgramPages::ProgramPages(QWidget* programPage, QWidget* bankPage, QLabel* picture,
                           PlayerState& state, NoteEngine& engine, const ToneCatalogue& catalogue,
                           const MidiPort& port)
    : state_(state), engine_(engine), catalogue_(catalogue), port_(port), picture_(picture) {
  // Created in number order, so the tab order of each page follows the places.
  for (int n = 1; n <= kPageButtonCount; ++n) {
    auto* b = new PageButton(n, IsBankButton(n) ? bankPage : programPage);
    // Button n sits at index n - 1, which button(n) relies on.
    buttons_[static_cast<std::size_t>(n - 1)] = b;
    connect(b, &PageButton::mouseDown, this, [this, n] { ButtonMouseDown(n); });
    connect(b, &PageButton::mouseUp, this, [this] { ButtonMouseUp(); });
    connect(b, &PageButton::keyDown, this, [this, n](bool space) { ButtonKeyDown(n, space); });
    connect(b, &PageButton::spaceUp, this, [this] { ButtonKeyUp(); });
  }
}

void ProgramPages::RefreshButtonCaptions() {
  for (int n = 1; n < kFirstBankButton; ++n) {
    button(n)->SetCaption(n, Text(catalogue_.ToneName(n, state_.Bank, state_.Map)));
  }
  for (int bank = 0; bank < 128; ++bank) {
    button(kFirstBankButton + bank)
        ->SetCaption(bank, Text(catalogue_.ToneName(state_.Program, bank, state_.Map)));
  }
  // RefreshSounding reads these two instead of the state, so they must be set before it runs.
  // After a selection without a caption refresh, the sounding texts thus still match the names on
  // the buttons.
  captionProgram_ = state_.Program;
  captionBank_ = state_.Bank;
  RefreshSounding();
  ShowCurrent();
}

void ProgramPages::ShowCurrent() {
  const auto mark = [this](int& marked, int now) {
    if (marked == now) return;
    // 0 means that no button is framed; button(0) would index before the array, so both steps test
    // for it.
    if (marked != 0) button(marked)->SetCurrent(false);
    marked = now;
    if (marked != 0) button(marked)->SetCurrent(true);
  };
  const bool program = state_.Program >= 1 && state_.Program < kFirstBankButton;
  const bool bank = state_.Bank >= 0 && state_.Bank < 128;
  mark(currentProgramButton_, program ? state_.Program : 0);
  // Bank 5 frames button 134; a bank outside 0 to 127 gives 0, which takes the frame away.
  mark(currentBankButton_, bank ? kFirstBankButton + state_.Bank : 0);
}

void ProgramPages::RefreshSounding() {
  const SoundingTones* sounding = port_.Sounding();
  // Null, for a device without a table or a program or bank outside it, clears the button's
  // sounding text.
  const auto tone = [sounding](int program, int bank) -> const SoundingTone* {
    const bool known = sounding != nullptr && program >= 1 &&
                       program <= SoundingTones::kPrograms && bank >= 0 &&
                       bank < SoundingTones::kBanks;
    return known ? &sounding->At(program, bank) : nullptr;
  };
  for (int n = 1; n < kFirstBankButton; ++n) button(n)->SetSounding(tone(n, captionBank_));
  for (int bank = 0; bank < 128; ++bank) {
    button(kFirstBankButton + bank)->SetSounding(tone(captionProgram_, bank));
  }
}

void ProgramPages::ShowProgramPicture(int program) {
  picture_->setPixmap(LoadProgramPicture(program));
}

void ProgramPages::TakeSelection(const QWidget* widget) {
  const auto* pageButton = qobject_cast<const PageButton*>(widget);
  // The pointer comparison turns away a PageButton that has a number in range but is not one of
  // this object's own.
  if (pageButton == nullptr || button(pageButton->number()) != pageButton) return;
  Select(pageButton->number());
}

void ProgramPages::Select(int n) {
  // A program or bank is a melodic tone: the notes go back to channel 1.
  state_.DrumSet = 0;
  if (IsBankButton(n)) {
    state_.Bank = n - kFirstBankButton;
  } else {
    state_.Program = n;
  }
  ShowCurrent();
}

void ProgramPages::ButtonMouseDown(int n) {
  Select(n);
  engine_.StartNote();
  if (IsBankButton(n)) return;
  // The picture is drawn only once the handler returns, so the note need not wait for it.
  ShowProgramPicture(n);
}

void ProgramPages::ButtonMouseUp() { engine_.StopNote(); }

// Any reported key selects the button, but only Space sounds a note. Bank buttons leave the
// picture alone.
void ProgramPages::ButtonKeyDown(int n, bool space) {
  Select(n);
  if (IsBankButton(n)) {
    if (space) engine_.GuardedStartNote();
    return;
  }
  if (!space) {
    if (!KeepsPictureOnKeys(n)) ShowProgramPicture(n);
  } else if (KeepsPictureOnKeys(n)) {
    // These six show the picture before the note sounds, the others after it.
    ShowProgramPicture(n);
    engine_.GuardedStartNote();
  } else {
    engine_.GuardedStartNote();
    ShowProgramPicture(n);
  }
}

void ProgramPages::ButtonKeyUp() { engine_.GuardedStopNote(); }

}  // namespace tonewell
