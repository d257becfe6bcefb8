#pragma once

#include <QFont>

namespace tonewell {

// The window font: the designed Japanese Gothic face at 12 pixels where it exists, else a
// Japanese Gothic face of the system, so no text is drawn as boxes.
QFont WindowFont();

}  // namespace tonewell
