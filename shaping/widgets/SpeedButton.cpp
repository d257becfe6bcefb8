/*
 * Creates a checkable tool button on a page and enters it in a radio group under its number.
 */
#include "shaping/widgets/SpeedButton.h"

#include <QButtonGroup>
#include <QToolButton>

namespace tonewell {

QToolButton* AddSpeedButton(QButtonGroup& group, QWidget* page, int number, const char* caption,
                            int left, int top) {
  auto* button = new QToolButton(page);
  button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
  button->setText(QString::fromUtf8(caption));
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, top, kSpeedButtonWidth, kSpeedButtonHeight);
  // The number becomes the id that idClicked reports; the page, not the group, owns the button.
  group.addButton(button, number);
  return button;
}

}  // namespace tonewell
