#pragma once

#include <QScrollBar>

class QKeyEvent;

namespace tonewell {

// A horizontal slider that takes the focus and whose keys move it the way a desktop scroll
// bar moves: Left, Up and Page Up towards 0, Right, Down and Page Down towards the maximum,
// Home and End to the ends, in steps of one as the platform's scroll bars make by default.
// QScrollBar inverts its controls for the wheel's sake, which would turn the arrows and
// Page keys around. With the focus it is framed, as a focused control is: scroll bars of the
// usual styles draw no focus of their own, and the keys would move a slider nobody sees.
class DesktopScrollBar final : public QScrollBar {
  Q_OBJECT

 public:
  explicit DesktopScrollBar(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tonewell
