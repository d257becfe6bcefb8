#include "catalogue/widgets/MapButtons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace tonewell {
namespace {

struct MapRadio {
  const char* caption;
  int map;
  int top;
  int width;
};

// RadioButton1 to RadioButton5, from the newest map down to GM.
constexpr std::array<MapRadio, kMapCount> kMapRadios = {{
    {QT_TRANSLATE_NOOP("tonewell::MapButtons", "ＳＣ－８８５０マップ"), 4, 368, 153},
    {QT_TRANSLATE_NOOP("tonewell::MapButtons", "ＳＣ－８８Ｐｒｏマップ"), 3, 392, 129},
    {QT_TRANSLATE_NOOP("tonewell::MapButtons", "ＳＣ－８８マップ"), 2, 416, 121},
    {QT_TRANSLATE_NOOP("tonewell::MapButtons", "ＳＣ－５５マップ"), 1, 440, 105},
    {QT_TRANSLATE_NOOP("tonewell::MapButtons", "ＧＭ音源"), 0, 464, 81},
}};

constexpr int kRadioLeft = 432;
constexpr int kRadioHeight = 17;

}  // namespace

MapButtons::MapButtons(QWidget* effectPage, PlayerState& state,
                       std::function<void()> refreshCaptions)
    : state_(state), refreshCaptions_(std::move(refreshCaptions)) {
  auto* frame = new QGroupBox(tr("マップ切り替え"), effectPage);
  frame->setObjectName(QStringLiteral("RadioGroup1"));
  frame->setGeometry(400, 335, 185, 153);

  // The buttons stand over the frame as its siblings; the group keeps them exclusive among
  // themselves alone, whatever else shares the page.
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < kMapRadios.size(); ++i) {
    const MapRadio& radio = kMapRadios[i];
    auto* button = new QRadioButton(tr(radio.caption), effectPage);
    button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    button->setGeometry(kRadioLeft, radio.top, radio.width, kRadioHeight);
    button->raise();
    group->addButton(button);
    buttons_[i] = button;
    const int map = radio.map;
    // Checking a button in code emits toggled, not clicked; start-up relies on that.
    connect(button, &QRadioButton::toggled, this, [this, map](bool checked) {
      if (checked) RadioButtonClick(map);
    });
  }
}

void MapButtons::CheckMap(int map) {
  for (std::size_t i = 0; i < kMapRadios.size(); ++i) {
    if (kMapRadios[i].map == map) buttons_[i]->setChecked(true);
  }
}

void MapButtons::RadioButtonClick(int map) {
  state_.Map = map;
  refreshCaptions_();
}

}  // namespace tonewell
