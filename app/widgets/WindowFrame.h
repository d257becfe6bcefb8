#pragma once

#include <QMargins>
#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace tonewell {

// The frame the window system draws around a top-level window, as far as it has said: none
// before the window is mapped, and none at all without a window manager.
QMargins FrameMargins(const QWidget* window);

// Gives a top-level window the outer rectangle `outer`, frame included. With the frame known
// the client area is set inside it; with none known the window is given the whole rectangle
// and placed by its corner, which is where a window manager puts the corner of its frame.
void SetOuterGeometry(QWidget* window, const QRect& outer, const QMargins& frame);

// Runs a placement for sizes and places that are meant for a window with its frame. As the
// window is about to be shown for the first time the window manager is asked what frame it
// will draw, so that the window is mapped at its right size from the start; where it cannot
// say, the frame is known only once it has framed the mapped window, and the placement is
// run again then. Without a window manager no frame comes and the placement stays as it
// was first run.
class FrameWatch final : public QObject {
  Q_OBJECT

 public:
  using Placement = std::function<void(const QMargins& frame)>;

  explicit FrameWatch(QWidget* window);

  // Runs `place` with no frame now, and with the frame once it is known (at once if it is).
  void Place(Placement place);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceWith(const QMargins& frame);

  QWidget* window_;
  Placement pending_;
  // The frame the placement was last run with, and whether the window manager was asked.
  QMargins placedWith_;
  bool asked_ = false;
};

}  // namespace tonewell
