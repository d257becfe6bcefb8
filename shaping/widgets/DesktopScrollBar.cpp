/*
 * Maps the keys to slider actions itself instead of leaving them to QScrollBar, and draws a focus
 * frame over the finished bar. Keys outside the switch keep their usual handling in the base
 * class.
 */
#include "shaping/widgets/DesktopScrollBar.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tonewell {

DesktopScrollBar::DesktopScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSingleStep(1);
  // The page step also sets the length of the handle, which a step of 1 keeps short.
  setPageStep(1);
}

void DesktopScrollBar::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  // triggerAction keeps the value within the range, so a key pressed at either end changes
  // nothing.
  triggerAction(action);
  event->accept();
}

void DesktopScrollBar::paintEvent(QPaintEvent* event) {
  // The bar is painted first, or it would cover the frame.
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.rect = rect();
  // Styles frame the focus only after it moved by a key; a slider clicked into takes the
  // keys all the same.
  frame.state |= QStyle::State_KeyboardFocusChange;
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

}  // namespace tonewell
