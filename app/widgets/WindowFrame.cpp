#include "app/widgets/WindowFrame.h"

#include <QEvent>
#include <QWidget>

#include "app/widgets/FrameExtents.h"

namespace tonewell {
namespace {

// A window manager answers at once; one that says it answers and does not would otherwise
// hold back the window's showing, so it is waited for this long at most.
constexpr std::chrono::milliseconds kFrameAnswerWithin{300};

}  // namespace

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void SetOuterGeometry(QWidget* window, const QRect& outer, const QMargins& frame) {
  if (frame.isNull()) {
    window->resize(outer.size());
    window->move(outer.topLeft());
  } else {
    window->setGeometry(outer.marginsRemoved(frame));
  }
}

FrameWatch::FrameWatch(QWidget* window) : QObject(window), window_(window) {}

void FrameWatch::Place(Placement place) {
  pending_ = std::move(place);
  const QMargins frame = FrameMargins(window_);
  PlaceWith(frame);
  if (frame.isNull()) {
    window_->installEventFilter(this);
  } else {
    pending_ = nullptr;
  }
}

void FrameWatch::PlaceWith(const QMargins& frame) {
  // A copy, since the placement's own resizing comes back here as an event.
  const Placement place = pending_;
  placedWith_ = frame;
  place(frame);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || !pending_) return QObject::eventFilter(watched, event);
  // The show event comes while the window exists on the window system but is not mapped
  // yet: the last moment to give it the size it is to be first seen with.
  if (event->type() == QEvent::Show && !asked_) {
    asked_ = true;
    if (const std::optional<QMargins> frame = AskFrameMargins(window_, kFrameAnswerWithin)) {
      PlaceWith(*frame);
    }
  }
  // The window manager frames a window by moving it into its frame, so the first move or
  // resize after mapping is when the frame becomes known; the placement is run again only
  // when it is not the frame that was asked for.
  const bool mayBeFramed = event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                           event->type() == QEvent::Show;
  if (mayBeFramed) {
    const QMargins frame = FrameMargins(window_);
    if (!frame.isNull()) {
      window_->removeEventFilter(this);
      const Placement place = std::move(pending_);
      pending_ = nullptr;
      if (frame != placedWith_) place(frame);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tonewell
