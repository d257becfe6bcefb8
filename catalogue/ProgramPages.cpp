/*
 * Binds the pages to a player state, note engine and catalogue held by reference; these must
 * outlive the object.
 */
#include "catalogue/ProgramPages.h"

namespace tonewell {

ProgramPages::ProgramPages(QWidget*, QWidget*, QLabel* image1, PlayerState& state,
                           NoteEngine& engine, const ToneCatalogue& catalogue)
    : state_(state), engine_(engine), catalogue_(catalogue), image1_(image1) {}

void ProgramPages::RefreshButtonCaptions() {}

}  // namespace tonewell
