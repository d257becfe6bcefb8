#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace tonewell {

// Button258 and the opacity slider ScrollBar14 with its labels.
class Translucency final : public QObject {
  Q_OBJECT

 public:
  Translucency(QWidget* window, QPushButton* button258, QWidget* effectPage);

  // Start-up: the window is opaque.
  void Reset();

 private:
  QWidget* window_;
  QPushButton* button258_;
};

}  // namespace tonewell
