#pragma once

#include <QLabel>

class QMouseEvent;

namespace tonewell {

// A label that answers a click of the left mouse button, released over the label: the
// captions of the controller sliders, and the links of the window and the About box.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tonewell
