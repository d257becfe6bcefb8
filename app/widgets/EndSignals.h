#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tonewell {

// A desktop session that ends sends SIGTERM to the programs in it, a terminal sends SIGINT
// for Ctrl+C and SIGHUP when it closes. Tonewell takes each of them as a close of its window,
// so that the notes end, the port closes and the settings are written.

// Catches the three signals from now on, holding each one that arrives for EndSignals.
// Called first thing in the program, so that none comes while nothing would take it.
void CatchEndSignals();

// Runs `end` on the event loop for every signal caught, also one caught before it existed.
class EndSignals final : public QObject {
  Q_OBJECT

 public:
  explicit EndSignals(std::function<void()> end);
  ~EndSignals() override;

 private:
  std::function<void()> end_;
  std::unique_ptr<QSocketNotifier> caught_;
};

}  // namespace tonewell
