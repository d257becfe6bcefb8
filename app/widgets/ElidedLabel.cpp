/*
 * Keeps the whole text in QLabel and shortens it only for drawing, so each repaint fits it to the
 * current width.
 */
#include "app/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace tonewell {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ElidedLabel::SetText(const QString& text) {
  setText(text);
  setToolTip(text);
  setAccessibleName(text);
}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Only alignment flags are passed, without a mnemonic flag, so an ampersand is drawn as it
  // stands.
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

}  // namespace tonewell
