#include "app/widgets/WindowFrame.h"

#include <QEvent>
#include <QWidget>

namespace tonewell {

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

FrameWatch::FrameWatch(QWidget* window) : QObject(window), window_(window) {}

void FrameWatch::Place(Placement place) {
  const QMargins frame = FrameMargins(window_);
  place(frame);
  if (!frame.isNull()) return;
  if (!pending_) window_->installEventFilter(this);
  pending_ = std::move(place);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
  // The window manager frames a window by moving it into its frame, so the first move or
  // resize after mapping is when the frame becomes known.
  const bool mayBeFramed = event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                           event->type() == QEvent::Show;
  if (watched == window_ && mayBeFramed && pending_) {
    const QMargins frame = FrameMargins(window_);
    if (!frame.isNull()) {
      window_->removeEventFilter(this);
      const Placement place = std::move(pending_);
      pending_ = nullptr;
      place(frame);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tonewell
