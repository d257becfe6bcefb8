#pragma once

#include <QLabel>

class QMouseEvent;

namespace tonewell {

// A label that answers a click of the left mouse button, released over the label.
class CaptionLabel final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tonewell
