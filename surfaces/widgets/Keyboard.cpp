/*
 * Draws the on-screen keys and turns mouse presses into calls: a KeyShape emits pressed or
 * released, and the Keyboard constructor connects both to the caller's functions. The keys are
 * children of the parent widget, which deletes them, so the pointers kept here are good only as
 * long as that parent lives.
 */
#include "surfaces/widgets/Keyboard.h"

#include <QMouseEvent>
#include <QPainter>

namespace tonewell {

KeyShape::KeyShape(int note, QWidget* parent) : QWidget(parent), note_(note) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(KeyRect(note));
  setAccessibleName(QString::fromLatin1(NoteName(note)));
}

void KeyShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (IsBlackKey(note_)) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  // The outline's right and bottom edges fall one pixel past the given rectangle, so it is shrunk
  // to stay visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void KeyShape::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed(note_);
}

void KeyShape::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double click here; it sounds like any press.
  event->accept();
  emit pressed(note_);
}

void KeyShape::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit released();
}

Keyboard::Keyboard(QWidget* parent, std::function<void(int)> press, std::function<void()> release) {
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    auto* key = new KeyShape(kShapeNotes[i], parent);
    key->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    QObject::connect(key, &KeyShape::pressed, parent, press);
    QObject::connect(key, &KeyShape::released, parent, release);
    shapes_[i] = key;
  }
  // Later siblings stack higher, so raising waits until every key exists.
  for (KeyShape* key : shapes_) {
    if (IsBlackKey(key->note())) key->raise();
  }
}

}  // namespace tonewell
