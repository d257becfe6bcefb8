#pragma once

#include <QMargins>
#include <QObject>
#include <functional>

class QWidget;

namespace tonewell {

// The frame the window system draws around a top-level window, as far as it has said: none
// before the window is mapped, and none at all without a window manager.
QMargins FrameMargins(const QWidget* window);

// Runs a placement once the window system has put its frame around a window, for sizes and
// places that are meant for the window with its frame: the frame is known only after the
// window is mapped, so what was set before counted the client area alone. Without a window
// manager no frame comes and the placement is never run again.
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
  QWidget* window_;
  Placement pending_;
};

}  // namespace tonewell
