#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include <QCoreApplication>
#include <QObject>

class QButtonGroup;
class QWidget;

namespace tonewell {

inline constexpr int kSpeedButtonWidth = 121;
inline constexpr int kSpeedButtonHeight = 17;

// A radio group of speed buttons on a page, one for each preset of a table (the insertion
// effects, the temperaments), each preset giving its button's number, caption and top. A
// button stays down once clicked until another of its group is, and a click on it while down
// sends its preset again. The buttons never take the focus, so the keys keep playing notes.
// The first preset is down at start and nothing is sent for it: it is what the module holds
// after its GS reset.
class PresetButtons final : public QObject {
  Q_OBJECT

 public:
  // `context`: what the captions are filed under for translation.
  template <typename Preset, std::size_t N, typename Send>
  PresetButtons(QWidget* page, int left, const std::array<Preset, N>& presets, const char* context,
                Send send)
      : PresetButtons() {
    for (const Preset& preset : presets) {
      AddButton(page, preset.number, QCoreApplication::translate(context, preset.caption), left, preset.top);
    }
    Start(presets.front().number, [&presets, send](int number) {
      send(*std::ranges::find(presets, number, &Preset::number));
    });
  }

 private:
  PresetButtons();
  // SpeedButton<number>, known to the group by its number.
  void AddButton(QWidget* page, int number, const QString& caption, int left, int top);
  void Start(int first, std::function<void(int number)> click);

  QButtonGroup* group_;
};

}  // namespace tonewell
