#pragma once

#include <QScrollBar>

class QKeyEvent;

namespace tonewell {

// A horizontal slider that takes the focus and whose keys move it the way a desktop scroll
// bar moves: Left, Up and Page Up towards 0, Right, Down and Page Down towards the maximum,
// Home and End to the ends, in steps of one as the platform's scroll bars make by default.
// QScrollBar inverts its controls for the wheel's sake, which would turn the arrows and
// Page keys around.
class DesktopScrollBar final : public QScrollBar {
  Q_OBJECT

 public:
  explicit DesktopScrollBar(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tonewell
