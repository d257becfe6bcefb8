#include "app/widgets/Translucency.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace tonewell {
namespace {

constexpr int kOpaque = 255;
constexpr int kStartAlpha = 127;

}  // namespace

Translucency::Translucency(QWidget* window, QPushButton* button258, QWidget* effectPage)
    : window_(window), button258_(button258) {
  auto* label42 = new QLabel(QStringLiteral("半透明度="), effectPage);
  label42->setObjectName(QStringLiteral("Label42"));
  label42->move(360, 256);
  label42->adjustSize();
  label43_ = new QLabel(QString::number(kStartAlpha), effectPage);
  label43_->setObjectName(QStringLiteral("Label43"));
  label43_->setGeometry(420, 256, 30, 12);

  scrollBar14_ = new QScrollBar(Qt::Horizontal, effectPage);
  scrollBar14_->setObjectName(QStringLiteral("ScrollBar14"));
  scrollBar14_->setGeometry(360, 280, 121, 17);
  scrollBar14_->setRange(0, kOpaque);
  scrollBar14_->setValue(kStartAlpha);

  connect(button258_, &QPushButton::clicked, this, &Translucency::Button258Click);
  connect(scrollBar14_, &QScrollBar::valueChanged, this, &Translucency::ScrollBar14Change);
}

void Translucency::Reset() {
  translucent_ = false;
  SetAlpha(kOpaque);
  button258_->setText(QStringLiteral("半透明化"));
}

void Translucency::Button258Click() {
  if (!translucent_) {
    translucent_ = true;
    SetAlpha(scrollBar14_->value());
    button258_->setText(QStringLiteral("非透明化"));
  } else {
    Reset();
  }
}

void Translucency::ScrollBar14Change(int position) {
  label43_->setText(QString::number(position));
  // While the window is opaque the position only waits for the next switch-on.
  if (translucent_) SetAlpha(position);
}

void Translucency::SetAlpha(int alpha) { window_->setWindowOpacity(alpha / double(kOpaque)); }

}  // namespace tonewell
