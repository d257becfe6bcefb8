#pragma once

#include <QObject>

class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace tonewell {

// Button258 and the opacity slider ScrollBar14 with its labels: the whole window can be
// made translucent, at the opacity the slider sets (0 fully transparent, 255 opaque).
class Translucency final : public QObject {
  Q_OBJECT

 public:
  Translucency(QWidget* window, QPushButton* button, QWidget* effectPage);

  // Start-up: the window is opaque.
  void Reset();

  void Button258Click();
  void ScrollBar14Change(int position);

 private:
  void SetAlpha(int alpha);

  QWidget* window_;
  QPushButton* button_;
  QScrollBar* opacitySlider_ = nullptr;
  QLabel* opacityNumber_ = nullptr;
  bool translucent_ = false;
};

}  // namespace tonewell
