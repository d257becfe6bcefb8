#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "surfaces/widgets/KeyTable.h"

namespace tonewell {

// The tooltip of a key, asked for each time it is to show: what the key plays now. Empty for
// none.
using KeyToolTip = std::function<QString(int note)>;

// One key of the on-screen keyboard. Every press of any mouse button plays, the second
// press of a double click included; the key never takes the focus, so the focus stays where
// the computer keyboard expects it. It is lit while its note sounds.
class KeyShape final : public QWidget {
  Q_OBJECT

 public:
  KeyShape(int note, QWidget* parent, KeyToolTip toolTip);
  int note() const { return note_; }
  void SetSounding(bool sounding);

 signals:
  void pressed(int note);
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int note_;
  KeyToolTip toolTip_;
  bool sounding_ = false;
};

// The 60 keys Shape1 to Shape60, black keys above their white neighbours.
class Keyboard {
 public:
  Keyboard(QWidget* parent, std::function<void(int note)> press, std::function<void()> release,
           KeyToolTip toolTip = {});
  KeyShape* shape(int number) const { return shapes_[static_cast<std::size_t>(number - 1)]; }
  // Lights the key of `note` while it sounds, however it was played; a note beyond the
  // keyboard has no key to light.
  void SetSounding(int note, bool sounding);

 private:
  std::array<KeyShape*, kKeyCount> shapes_{};
};

}  // namespace tonewell
