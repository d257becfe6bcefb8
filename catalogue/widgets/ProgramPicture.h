#pragma once

#include <QPixmap>

namespace tonewell {

// The 32 x 32 picture of program 1 to 128 (resources "P001" to "P128"); a null pixmap for
// any other number.
QPixmap LoadProgramPicture(int program);

}  // namespace tonewell
