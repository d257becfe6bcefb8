#include "shaping/widgets/ClickableLabel.h"

#include <QMouseEvent>

namespace tonewell {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Like a button: the label keeps the mouse from the press on, so the click counts only if
  // the mouse is still on the label when let go.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tonewell
