#pragma once

#include <QPushButton>
#include <QRect>

#include "midi/SoundingTones.h"

namespace tonewell {

// Where button n (1 to 128 on the program page, n + 128 at the same place on the bank
// page) stands: two blocks of four columns by sixteen rows, numbered down each column,
// neighbours overlapping by one pixel.
QRect PageButtonRect(int n);

// One button of the program and bank pages. Every mouse button presses it (the second
// press of a double click too), and Space is reported rather than letting the button
// "click" itself, so each press runs its handler exactly once.
class PageButton final : public QPushButton {
  Q_OBJECT

 public:
  PageButton(int number, QWidget* parent);

  int number() const { return number_; }

  // The caption "number: name". It is shown as it is: an ampersand in a tone name is a
  // character, not a mnemonic. A name too long for the button is cut short with "…", but the
  // number always shows; the whole caption is the tooltip and what a screen reader reads.
  void SetCaption(int shownNumber, const QString& toneName);
  // What the open device really plays for this button, where it can tell; null for none.
  // Its preset's name joins the tooltip (and what a screen reader reads) below the caption,
  // and a capital tone standing in for a missing variation draws the caption muted.
  void SetSounding(const SoundingTone* tone);
  // The caption as it is drawn.
  QString ShownCaption() const;
  // Whether the button stands for the current tone's program or bank: it is framed then,
  // its caption as it is.
  void SetCurrent(bool current);

 signals:
  void mouseDown();
  void mouseUp();
  // Every key press, auto-repeats included.
  void keyDown(bool space);
  // The real release of Space; the release half of an auto-repeat pair is not one.
  void spaceUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The tooltip and what a screen reader reads: the whole caption, then what sounds.
  void ShowWholeTexts();

  int number_;
  QString numberPart_;
  QString toneName_;
  QString sounding_;  // "内蔵シンセサイザー: " and the preset's name, empty for none
  bool muted_ = false;
  bool current_ = false;
};

}  // namespace tonewell
