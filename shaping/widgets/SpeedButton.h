#pragma once

class QButtonGroup;
class QToolButton;
class QWidget;

namespace tonewell {

inline constexpr int kSpeedButtonWidth = 121;
inline constexpr int kSpeedButtonHeight = 17;

// A speed button of a radio group on the page: it stays down once clicked until another of
// its group is, and a click on it while down counts as a click again. It never takes the
// focus, so the keys keep playing notes. The group knows it by its number.
QToolButton* AddSpeedButton(QButtonGroup& group, QWidget* page, int number, const char* caption,
                            int left, int top);

}  // namespace tonewell
