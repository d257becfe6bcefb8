#pragma once

#include <QFont>

namespace tonewell {

// Starts reading the machine's font configuration on a thread of its own. Called before the
// window system starts, which takes about as long, so that the configuration is read by the
// time the window font is chosen. Nothing to do where Qt finds its fonts without fontconfig.
void StartReadingFonts();

// The window font: the designed Japanese Gothic face at 12 pixels where it exists, else a
// Japanese Gothic face of the system, so no text is drawn as boxes. Waits for the font
// configuration that StartReadingFonts began.
QFont WindowFont();

}  // namespace tonewell
