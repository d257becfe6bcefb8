#pragma once

#include <QComboBox>
#include <functional>

namespace tonewell {

// The device list. Each time its list is about to drop down, `beforePopup` runs, so that
// the entries can be read again from the system first and ports made since show. A chosen
// name too long for the closed list ends with "…"; the names drop down whole.
class DeviceComboBox final : public QComboBox {
 public:
  DeviceComboBox(QWidget* parent, std::function<void()> beforePopup);
  void showPopup() override;
  // The chosen entry's name as the closed list draws it; with no entry chosen, the
  // placeholder's.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> beforePopup_;
};

}  // namespace tonewell
