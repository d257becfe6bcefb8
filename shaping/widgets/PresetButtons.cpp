/*
 * Builds checkable buttons in one group and passes the number of a clicked one to a callback.
 * Start finds its button by number, so AddButton must have added it before.
 */
#include "shaping/widgets/PresetButtons.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QToolButton>
#include <utility>

namespace tonewell {

PresetButtons::PresetButtons() : group_(new QButtonGroup(this)) {}

void PresetButtons::AddButton(QWidget* page, int number, const QString& caption, int left, int top) {
  auto* button = new QToolButton(page);
  button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
  button->setText(caption);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, top, kSpeedButtonWidth, kSpeedButtonHeight);
  group_->addButton(button, number);
}

void PresetButtons::Start(int first, std::function<void(int number)> click) {
  group_->button(first)->setChecked(true);
  // idClicked answers clicks, not setChecked, so the button put down above triggers no callback.
  connect(group_, &QButtonGroup::idClicked, this, std::move(click));
}

}  // namespace tonewell
