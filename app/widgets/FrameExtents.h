#pragma once

#include <QMargins>
#include <chrono>
#include <optional>

class QWidget;

namespace tonewell {

// The frame the window manager will put around a top-level window that is not on screen
// yet, asked of it beforehand as the desktop standards let a program do on X11, so that the
// window can be given its size and place before it is first shown instead of corrected
// after. Nothing when there is no window manager, when it does not answer such a question
// or not within `within`, and off X11.
std::optional<QMargins> AskFrameMargins(QWidget* window, std::chrono::milliseconds within);

}  // namespace tonewell
