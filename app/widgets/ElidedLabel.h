#pragma once

#include <QLabel>

namespace tonewell {

// A one-line label of fixed width that ends a text too long for it with "…". The text itself
// is kept whole: it is the tooltip and what a screen reader reads.
class ElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent);

  void SetText(const QString& text);
  // The text as it is drawn.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tonewell
