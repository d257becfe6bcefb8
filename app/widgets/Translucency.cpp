/*
 * Switches a window between opaque and translucent and keeps the button's caption in step. Once
 * the constructor has connected the signals, clicks and slider moves reach the window through
 * SetAlpha, with translucent_ deciding whether a slider move takes effect at once.
 */
#include "app/widgets/Translucency.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "shaping/widgets/DesktopScrollBar.h"

namespace tonewell {
namespace {

constexpr int kOpaque = 255;
constexpr int kStartAlpha = 127;

}  // namespace

Translucency::Translucency(QWidget* window, QPushButton* button, QWidget* effectPage)
    : window_(window), button_(button) {
  auto* label42 = new QLabel(tr("半透明度="), effectPage);
  label42->setObjectName(QStringLiteral("Label42"));
  label42->move(360, 256);
  label42->adjustSize();
  opacityNumber_ = new QLabel(QString::number(kStartAlpha), effectPage);
  opacityNumber_->setObjectName(QStringLiteral("Label43"));
  opacityNumber_->setGeometry(420, 256, 30, 12);

  opacitySlider_ = new DesktopScrollBar(effectPage);
  opacitySlider_->setObjectName(QStringLiteral("ScrollBar14"));
  opacitySlider_->setGeometry(360, 280, 121, 17);
  opacitySlider_->setRange(0, kOpaque);
  // Set before the signals are connected, so ScrollBar14Change does not run here; the label
  // already shows this number.
  opacitySlider_->setValue(kStartAlpha);

  connect(button_, &QPushButton::clicked, this, &Translucency::Button258Click);
  connect(opacitySlider_, &QScrollBar::valueChanged, this, &Translucency::ScrollBar14Change);
}

void Translucency::Reset() {
  // The slider keeps its position, so the next switch-on returns to it.
  translucent_ = false;
  SetAlpha(kOpaque);
  button_->setText(tr("半透明化"));
}

void Translucency::Button258Click() {
  if (!translucent_) {
    translucent_ = true;
    SetAlpha(opacitySlider_->value());
    button_->setText(tr("非透明化"));
  } else {
    Reset();
  }
}

void Translucency::ScrollBar14Change(int position) {
  opacityNumber_->setText(QString::number(position));
  // While the window is opaque the position only waits for the next switch-on.
  if (translucent_) SetAlpha(position);
}

// Dividing by a double keeps the fraction: 127 gives about 0.498, where integer division would
// give 0.
void Translucency::SetAlpha(int alpha) { window_->setWindowOpacity(alpha / double(kOpaque)); }

}  // namespace tonewell
