#include "app/widgets/DeviceComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <utility>

namespace tonewell {

DeviceComboBox::DeviceComboBox(QWidget* parent, std::function<void()> beforePopup)
    : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}

void DeviceComboBox::showPopup() {
  beforePopup_();
  QComboBox::showPopup();
}

QString DeviceComboBox::ShownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const QString text = currentIndex() < 0 ? placeholderText() : currentText();
  return fontMetrics().elidedText(text, Qt::ElideRight, field.width());
}

// QComboBox's own drawing, but with the name cut to fit: left alone, the style clips it
// mid-letter at the arrow.
void DeviceComboBox::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = ShownText();
  // No entry chosen: the placeholder, the open device that has left the list, is greyed.
  if (currentIndex() < 0) {
    option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
  }
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tonewell
