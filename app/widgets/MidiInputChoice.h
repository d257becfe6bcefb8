#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <string>

#include "midi/InputPlayer.h"
#include "midi/MidiInput.h"
#include "midi/StatusSink.h"

class QComboBox;
class QWidget;

namespace tonewell {


// The MIDI keyboard's side of the window: the list "MIDI入力=" on the effects page, with
// "なし" first and the system's inputs after it, read again each time it drops down.
// Messages from the open input are played as soon as the input's descriptor wakes the
// event loop (or shown, when the input's own thread has sent them already). An input whose
// port has gone is noticed within kGoneCheckInterval and let go, its held notes ended; the
// list shows "なし" and the status bar says which input went. It stays chosen: once a port
// of its name is back (a keyboard plugged in again), it is opened again by itself, as is a
// saved input that was not there at the start.
class MidiInputChoice final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kGoneCheckInterval = 500;  // milliseconds

  MidiInputChoice(QWidget* effectPage, MidiInput& input, InputPlayer& player, StatusSink& status);

  // Lists the inputs and opens the one of that name; one that is gone gives "なし" until it
  // comes.
  void Restore(const std::string& savedName);
  QComboBox* list() const { return list_; }
  // The input chosen: the open one, or the one waited for; empty for none.
  std::string ChosenName() const;

 private:
  // Reads the inputs again, keeping the open one chosen.
  void Refresh();
  void Choose(int index);
  void ShowOpenInput();
  void PlayWaiting();
  void CheckGone();

  MidiInput& input_;
  InputPlayer& player_;
  StatusSink& status_;
  // The chosen input while its port is gone.
  std::string missing_;
  QComboBox* list_;
  std::unique_ptr<QSocketNotifier> wake_;
  QTimer goneCheck_;
};

}  // namespace tonewell
