#include "surfaces/widgets/Keyboard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace tonewell {

KeyShape::KeyShape(int note, QWidget* parent, KeyToolTip toolTip)
    : QWidget(parent), note_(note), toolTip_(std::move(toolTip)) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(KeyRect(note));
  setAccessibleName(QString::fromLatin1(NoteName(note)));
}

namespace {

// A key that sounds is lit in blue, a black key in a darker one, so it is told apart from its
// neighbours at a glance and stays a black or a white key.
const QColor kLitWhite(110, 170, 255);
const QColor kLitBlack(30, 80, 200);

}  // namespace

void KeyShape::SetSounding(bool sounding) {
  if (sounding == sounding_) return;
  sounding_ = sounding;
  update();
}

void KeyShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (IsBlackKey(note_)) {
    painter.fillRect(rect(), sounding_ ? kLitBlack : QColor(Qt::black));
    return;
  }
  painter.fillRect(rect(), sounding_ ? kLitWhite : QColor(Qt::white));
  painter.setPen(Qt::black);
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

bool KeyShape::event(QEvent* event) {
  // Asked when the tooltip is to show, since what the key plays changes with the mode; Qt
  // shows the text, or nothing for an empty one.
  if (event->type() == QEvent::ToolTip && toolTip_) setToolTip(toolTip_(note_));
  return QWidget::event(event);
}

Keyboard::Keyboard(QWidget* parent, std::function<void(int)> press, std::function<void()> release,
                   KeyToolTip toolTip) {
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    auto* key = new KeyShape(kShapeNotes[i], parent, toolTip);
    key->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    QObject::connect(key, &KeyShape::pressed, parent, press);
    QObject::connect(key, &KeyShape::released, parent, release);
    shapes_[i] = key;
  }
  for (KeyShape* key : shapes_) {
    if (IsBlackKey(key->note())) key->raise();
  }
}

void Keyboard::SetSounding(int note, bool sounding) {
  for (KeyShape* key : shapes_) {
    if (key->note() == note) key->SetSounding(sounding);
  }
}

}  // namespace tonewell
