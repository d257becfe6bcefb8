#include "app/widgets/DeviceComboBox.h"

#include <utility>

namespace tonewell {

DeviceComboBox::DeviceComboBox(QWidget* parent, std::function<void()> beforePopup)
    : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}

void DeviceComboBox::showPopup() {
  beforePopup_();
  QComboBox::showPopup();
}

}  // namespace tonewell
