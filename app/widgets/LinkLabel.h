#pragma once

#include "shaping/widgets/ClickableLabel.h"

namespace tonewell {

// A clickable label that looks like a link: the text turns pure blue while the mouse is over
// it and black once it leaves. Before the first hover it keeps the normal window-text colour.
class LinkLabel final : public ClickableLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& text, QWidget* parent);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetTextColour(const QColor& colour);
};

}  // namespace tonewell
