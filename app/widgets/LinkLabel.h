#pragma once

#include <QLabel>

namespace tonewell {

// A label that acts as a link: a left click on it is a click, and the text turns pure blue
// while the mouse is over it and black once it leaves. Before the first hover it keeps the
// normal window-text colour.
class LinkLabel final : public QLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& text, QWidget* parent);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetTextColour(const QColor& colour);
};

}  // namespace tonewell
