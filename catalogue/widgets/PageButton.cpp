#include "catalogue/widgets/PageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace tonewell {

QRect PageButtonRect(int n) {
  const int place = (n - 1) % 128;
  const int block = place / 64;
  const int inBlock = place % 64;
  const int column = inBlock / 16;
  const int row = inBlock % 16;
  return {160 * column, 16 * row + 264 * block, 161, 17};
}

PageButton::PageButton(int number, QWidget* parent) : QPushButton(parent), number_(number) {
  setObjectName(QStringLiteral("Button%1").arg(number));
  setGeometry(PageButtonRect(number));
}

namespace {

// "&&" is how a button draws one ampersand; it also leaves the button without a shortcut.
QString WithoutMnemonic(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

void PageButton::SetCaption(int shownNumber, const QString& toneName) {
  const QString numberPart = QString::number(shownNumber) + QLatin1String(": ");
  if (numberPart == numberPart_ && toneName == toneName_) return;
  numberPart_ = numberPart;
  toneName_ = toneName;
  setText(WithoutMnemonic(numberPart + toneName));
  ShowWholeTexts();
}

void PageButton::SetSounding(const SoundingTone* tone) {
  const QString sounding =
      tone == nullptr ? QString() : tr("内蔵シンセサイザー: ") + QString::fromStdString(tone->preset);
  const bool muted = tone != nullptr && tone->capitalTone;
  if (sounding == sounding_ && muted == muted_) return;
  sounding_ = sounding;
  ShowWholeTexts();
  if (muted != muted_) {
    muted_ = muted;
    update();
  }
}

void PageButton::ShowWholeTexts() {
  const QString caption = numberPart_ + toneName_;
  setToolTip(sounding_.isEmpty() ? caption : caption + QLatin1Char('\n') + sounding_);
  setAccessibleName(caption);
  setAccessibleDescription(sounding_);
}

QString PageButton::ShownCaption() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
  const QFontMetrics metrics = fontMetrics();
  const int nameRoom = room - metrics.horizontalAdvance(numberPart_);
  if (metrics.horizontalAdvance(toneName_) <= nameRoom) return numberPart_ + toneName_;
  return numberPart_ + metrics.elidedText(toneName_, Qt::ElideRight, std::max(nameRoom, 0));
}

void PageButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = WithoutMnemonic(ShownCaption());
  // The muted caption reads as the style's placeholder text: plainly fainter than the others,
  // yet not mistaken for a disabled button.
  if (muted_) {
    option.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::PlaceholderText));
  }
  painter.drawControl(QStyle::CE_PushButton, option);
  if (current_) {
    // Inside the button's own border, in the colour the style marks a selection with.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
  }
}

void PageButton::SetCurrent(bool current) {
  if (current == current_) return;
  current_ = current;
  update();
}

void PageButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  setDown(true);
  emit mouseDown();
}

void PageButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double click here instead of as a press.
  mousePressEvent(event);
}

void PageButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  setDown(false);
  emit mouseUp();
}

void PageButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space) {
    emit keyDown(false);
    // Arrow keys still move the focus between the buttons.
    QPushButton::keyPressEvent(event);
    return;
  }
  event->accept();
  setDown(true);
  emit keyDown(true);
}

void PageButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space) {
    QPushButton::keyReleaseEvent(event);
    return;
  }
  event->accept();
  // Holding a key on X11 sends release and press pairs marked as repeats; the key is
  // still down.
  if (event->isAutoRepeat()) return;
  setDown(false);
  emit spaceUp();
}

}  // namespace tonewell
