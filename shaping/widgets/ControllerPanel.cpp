/*
 * Builds a bar, a clickable caption and a value label for each entry of kControllerSliders.
 * Changes of position take one path: the bar's valueChanged runs ScrollBarChange, which updates
 * the number and hands the position to ApplySliderPosition. A caption click only moves the bar and
 * so joins that path. The widgets belong to effectPage, and the panel keeps plain pointers to
 * them.
 */
#include "shaping/widgets/ControllerPanel.h"

#include <QLabel>

#include "shaping/widgets/ClickableLabel.h"
#include "shaping/widgets/DesktopScrollBar.h"
#include <QCoreApplication>

namespace tonewell {
namespace {

// Slider 1 is at index 0 and 13 at 12; callers must stay within that range.
std::size_t Index(int scrollBar) { return static_cast<std::size_t>(scrollBar - 1); }

}  // namespace

ControllerPanel::ControllerPanel(QWidget* effectPage, MidiPort& port, PlayerState& state)
    : port_(port), state_(state) {
  for (const ControllerSlider& slider : kControllerSliders) {
    auto* bar = new DesktopScrollBar(effectPage);
    bar->setObjectName(QStringLiteral("ScrollBar%1").arg(slider.number));
    bar->setGeometry(slider.left, slider.top, kSliderWidth, kSliderHeight);
    bar->setRange(0, kSliderMaximum);
    // Set before valueChanged is connected, so building the panel sends nothing and leaves the
    // player state alone.
    bar->setValue(slider.startValue);

    auto* caption = new ClickableLabel(QCoreApplication::translate("Controllers", slider.caption), effectPage);
    caption->setObjectName(QString::fromLatin1(slider.captionLabel));
    caption->move(slider.left, slider.top - kLabelRise);
    caption->adjustSize();

    auto* value = new QLabel(QString::number(slider.startValue), effectPage);
    value->setObjectName(QString::fromLatin1(slider.valueLabel));
    value->move(slider.valueLeft, slider.top - kLabelRise);
    value->adjustSize();

    scrollBars_[Index(slider.number)] = bar;
    valueLabels_[Index(slider.number)] = value;
    const int number = slider.number;
    connect(bar, &QScrollBar::valueChanged, this,
            [this, number](int position) { ScrollBarChange(number, position); });
    connect(caption, &ClickableLabel::clicked, this, [this, number] { LabelClick(number); });
  }
}

int ControllerPanel::Position(int scrollBar) const { return scrollBars_[Index(scrollBar)]->value(); }

void ControllerPanel::ScrollBarChange(int scrollBar, int position) {
  QLabel* value = valueLabels_[Index(scrollBar)];
  value->setText(QString::number(position));
  // No layout sizes the label, so it must grow itself when 99 becomes 100.
  value->adjustSize();
  ApplySliderPosition(ControllerSliderAt(scrollBar), position, port_, state_);
}

void ControllerPanel::LabelClick(int scrollBar) {
  // A bar already at its start value emits no valueChanged, so nothing is sent again.
  scrollBars_[Index(scrollBar)]->setValue(ControllerSliderAt(scrollBar).startValue);
}

}  // namespace tonewell
