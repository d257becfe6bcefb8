#include "surfaces/widgets/ComputerKeyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace tonewell {
namespace {

struct LetterKey {
  int key;  // the key code, the same with or without Shift and Caps Lock
  int note;
};

// Laid out like a piano: white keys on A S D F G H J K, black keys on W E T Y U.
constexpr std::array<LetterKey, kLetterKeyCount> kLetterKeys = {{
    {Qt::Key_A, 60}, {Qt::Key_W, 61}, {Qt::Key_S, 62}, {Qt::Key_E, 63}, {Qt::Key_D, 64},
    {Qt::Key_F, 65}, {Qt::Key_T, 66}, {Qt::Key_G, 67}, {Qt::Key_Y, 68}, {Qt::Key_H, 69},
    {Qt::Key_U, 70}, {Qt::Key_J, 71}, {Qt::Key_K, 72},
}};

// The row of a letter key, or -1 for any other key.
int LetterKeyRow(int key) {
  for (std::size_t row = 0; row < kLetterKeys.size(); ++row) {
    if (kLetterKeys[row].key == key) return static_cast<int>(row);
  }
  return -1;
}

// Letters typed into a text field are not notes.
bool TypesInto(const QWidget* focused) { return qobject_cast<const QLineEdit*>(focused) != nullptr; }

}  // namespace

ComputerKeyboard::ComputerKeyboard(QWidget* window, std::vector<const QComboBox*> lists,
                                   PlayerState& state, NoteEngine& engine,
                                   SelectionTaker takeSelection)
    : window_(window),
      lists_(std::move(lists)),
      state_(state),
      engine_(engine),
      takeSelection_(std::move(takeSelection)) {
  // An application filter sees a key before the focused control and before anything
  // that control might do with it.
  qApp->installEventFilter(this);
}

void ComputerKeyboard::ClearHeldKeys() { heldKeyFlags_.fill(false); }

bool ComputerKeyboard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (!ReachesFocusedControl(watched)) return false;
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (event->type() == QEvent::KeyPress) {
        FormKeyDown(key);
      } else {
        FormKeyUp(key);
      }
      // The device and input lists take no key, so typing can never switch the device or
      // open a list; only Tab and Shift+Tab pass, so the focus is not trapped in them.
      return std::find(lists_.begin(), lists_.end(), watched) != lists_.end() &&
             key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab;
    }
    case QEvent::WindowDeactivate:
      if (watched == window_) FormDeactivate();
      return false;
    default:
      return false;
  }
}

bool ComputerKeyboard::ReachesFocusedControl(const QObject* receiver) const {
  const QWidget* focused = window_->focusWidget();
  return receiver == (focused != nullptr ? focused : window_);
}

void ComputerKeyboard::FormKeyDown(const QKeyEvent& event) {
  if (const QWidget* focused = window_->focusWidget(); focused != nullptr) takeSelection_(focused);
  const int row = LetterKeyRow(event.key());
  if (row < 0) return;
  const std::size_t index = static_cast<std::size_t>(row);
  if (TypesInto(window_->focusWidget())) return;
  state_.Note = kLetterKeys[index].note;
  // Holding a key repeats its press; the note sounds once.
  if (heldKeyFlags_[index]) return;
  heldKeyFlags_[index] = true;
  engine_.StartNote();
}

void ComputerKeyboard::FormKeyUp(const QKeyEvent& event) {
  // A window system that repeats a held key as release and press pairs, and marks them as
  // repeats, leaves the key down (X11 does so when detectable auto-repeat is not granted).
  if (event.isAutoRepeat()) return;
  const int row = LetterKeyRow(event.key());
  if (row < 0) return;
  const std::size_t index = static_cast<std::size_t>(row);
  // A key that typed, or whose press a shortcut of the window took (Ctrl+D), started no
  // note; one held from before still ends.
  const bool shortcut = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (!heldKeyFlags_[index] && (shortcut || TypesInto(window_->focusWidget()))) return;
  // Sent even when the press went to another window: the note may be sounding anyway.
  state_.Note = kLetterKeys[index].note;
  engine_.StopNote();
  heldKeyFlags_[index] = false;
}

void ComputerKeyboard::FormDeactivate() {
  for (std::size_t index = 0; index < kLetterKeys.size(); ++index) {
    if (!heldKeyFlags_[index]) continue;
    state_.Note = kLetterKeys[index].note;
    engine_.StopNote();
    heldKeyFlags_[index] = false;
  }
}

}  // namespace tonewell
