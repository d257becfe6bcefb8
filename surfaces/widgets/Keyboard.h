#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "surfaces/widgets/KeyTable.h"

namespace tonewell {

// One key of the on-screen keyboard. Every press of any mouse button plays, the second
// press of a double click included; the key never takes the focus and never changes its
// look, so the focus stays where the computer keyboard expects it.
class KeyShape final : public QWidget {
  Q_OBJECT

 public:
  KeyShape(int note, QWidget* parent);
  int note() const { return note_; }

 signals:
  void pressed(int note);
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int note_;
};

// The 60 keys Shape1 to Shape60, black keys above their white neighbours.
class Keyboard {
 public:
  Keyboard(QWidget* parent, std::function<void(int note)> press, std::function<void()> release);
  KeyShape* shape(int number) const { return shapes_[static_cast<std::size_t>(number - 1)]; }

 private:
  std::array<KeyShape*, kKeyCount> shapes_{};
};

}  // namespace tonewell
