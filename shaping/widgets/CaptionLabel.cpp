#include "shaping/widgets/CaptionLabel.h"

#include <QMouseEvent>

namespace tonewell {

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The label keeps the mouse from the press on, so only where the release lands decides.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tonewell
