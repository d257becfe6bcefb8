/*
 * Recolours the text as the mouse enters and leaves, then passes each event on to ClickableLabel.
 */
#include "app/widgets/LinkLabel.h"

#include <QEnterEvent>

namespace tonewell {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : ClickableLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  SetTextColour(QColor(0, 0, 255));
  ClickableLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
  SetTextColour(Qt::black);
  ClickableLabel::leaveEvent(event);
}

void LinkLabel::SetTextColour(const QColor& colour) {
  // Changes a copy of the current palette, so the other colour roles keep their values.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, colour);
  setPalette(colours);
}

}  // namespace tonewell
