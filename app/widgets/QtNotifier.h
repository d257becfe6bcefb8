#pragma once

#include <QWidget>

#include "midi/Notifier.h"

namespace tonewell {

// Modal message boxes over the main window.
class QtNotifier final : public Notifier {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Notify(const std::string& text) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace tonewell
