// Mouse presses until the note-on reaches the driver: on a program button that changes the
// program, and on a key of the on-screen keyboard; and how long a program button's whole
// handler takes with its 256 caption rewrites and the program picture. The program presses
// alternate between Button5 and Button6, so every press selects another program and the
// bank page's captions really change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "QtBenchmarkMain.h"
#include "RecordingDriver.h"
#include "ScriptedInput.h"
#include "app/widgets/TForm1.h"

namespace {

using Clock = std::chrono::steady_clock;

// What a soundfont synthesizer plays: a preset of its own in every eighth bank, named after
// its program and bank, and the capital tone in the others.
tonewell::SoundingTones SynthesizerTones() {
  tonewell::SoundingTones tones;
  for (int program = 1; program <= tonewell::SoundingTones::kPrograms; ++program) {
    for (int bank = 0; bank < tonewell::SoundingTones::kBanks; ++bank) {
      const bool own = bank % 8 == 0;
      tones.At(program, bank) = {"Preset " + std::to_string(program) + " of bank " +
                                     std::to_string(own ? bank : 0),
                                 !own};
    }
  }
  return tones;
}

// A driver that only notes when the last note-on arrived; it records nothing else, so the
// path to the note-on is timed without a test double's bookkeeping. Like the built-in
// synthesizer, it tells what it plays, so that every press also rewrites the tooltips and
// marks of the bank page.
class NoteOnClock final : public tonewell::MidiDriver {
 public:
  std::uint32_t GetNumDevs() override { return 1; }
  tonewell::MmResult GetDevCaps(std::uint32_t, std::string& name) override {
    name = "Bench";
    return tonewell::MmResult::NoError;
  }
  tonewell::MmResult Open(tonewell::MidiHandle& handle, std::uint32_t) override {
    handle = 1;
    return tonewell::MmResult::NoError;
  }
  tonewell::MmResult Close(tonewell::MidiHandle) override { return tonewell::MmResult::NoError; }
  tonewell::MmResult Reset(tonewell::MidiHandle) override { return tonewell::MmResult::NoError; }
  tonewell::MmResult ShortMsg(tonewell::MidiHandle, std::uint32_t message) override {
    if ((message & 0xF0) == 0x90) noteOnAt = Clock::now();
    return tonewell::MmResult::NoError;
  }
  tonewell::MmResult PrepareHeader(tonewell::MidiHandle, tonewell::MidiHeader& header,
                                   std::uint32_t) override {
    header.flags |= tonewell::kHeaderPrepared;
    return tonewell::MmResult::NoError;
  }
  tonewell::MmResult LongMsg(tonewell::MidiHandle, tonewell::MidiHeader&, std::uint32_t) override {
    return tonewell::MmResult::NoError;
  }
  const tonewell::SoundingTones* Sounding(tonewell::MidiHandle) const override { return &tones; }
  Clock::time_point noteOnAt;
  tonewell::SoundingTones tones = SynthesizerTones();
};

class NoWait final : public tonewell::Sleeper {
 public:
  void Sleep(int) override {}
};

// A started, shown window and the two buttons pressed in turn.
struct Window {
  Window()
      : form({driver, input, sleeper, notifier,
              tonewell::SettingsFile::Loaded(
                  std::filesystem::path{folder.filePath("bench.ini").toStdString()})}) {
    form.FormCreate();
    form.show();
    buttons[0] = form.findChild<QPushButton*>(QStringLiteral("Button5"));
    buttons[1] = form.findChild<QPushButton*>(QStringLiteral("Button6"));
    QCoreApplication::processEvents();
  }
  QPoint InWindow(const QWidget* button) const {
    return button->mapTo(&form, button->rect().center());
  }

  NoteOnClock driver;
  tonewell::testing::ScriptedInput input;
  NoWait sleeper;
  tonewell::testing::RecordingNotifier notifier;
  QTemporaryDir folder;
  tonewell::TForm1 form;
  QPushButton* buttons[2] = {};
};

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The median of the individual presses, beside the mean that the library reports.
void ReportMedian(benchmark::State& state, std::vector<double>& samples) {
  if (samples.empty()) return;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  state.counters["median_us"] = samples[samples.size() / 2];
}

// Presses through the window system's routing, as a real click arrives, each timed until
// its note-on reaches the driver. `pointFor` gives the window point of press number n.
template <typename PointFor>
void TimePressesToNoteOn(benchmark::State& state, Window& w, PointFor pointFor) {
  std::vector<double> samples;
  std::size_t turn = 0;
  for (auto _ : state) {
    const QPoint at = pointFor(turn++);
    const Clock::time_point pressed = Clock::now();
    QTest::mousePress(w.form.windowHandle(), Qt::LeftButton, {}, at);
    if (w.driver.noteOnAt < pressed) {
      state.SkipWithError("the press sent no note-on");
      break;
    }
    const double us = Microseconds(w.driver.noteOnAt - pressed);
    state.SetIterationTime(us / 1e6);
    samples.push_back(us);
    QTest::mouseRelease(w.form.windowHandle(), Qt::LeftButton, {}, at);
  }
  ReportMedian(state, samples);
}

void BM_ProgramPressToNoteOn(benchmark::State& state) {
  Window w;
  TimePressesToNoteOn(state, w, [&](std::size_t n) { return w.InWindow(w.buttons[n % 2]); });
}
BENCHMARK(BM_ProgramPressToNoteOn)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A key of the on-screen keyboard, C4.
void BM_KeyPressToNoteOn(benchmark::State& state) {
  Window w;
  const QWidget* c4 = w.form.findChild<QWidget*>(QStringLiteral("Shape22"));
  const QPoint at = c4->mapTo(&w.form, QPoint(56, 8));
  TimePressesToNoteOn(state, w, [&](std::size_t) { return at; });
}
BENCHMARK(BM_KeyPressToNoteOn)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The press handed to the button, until its handler has returned; painting comes after.
void BM_ProgramPressHandler(benchmark::State& state) {
  Window w;
  std::vector<double> samples;
  std::size_t turn = 0;
  for (auto _ : state) {
    QPushButton* button = w.buttons[turn++ % 2];
    const QPointF at = button->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    const Clock::time_point pressed = Clock::now();
    QCoreApplication::sendEvent(button, &press);
    const double us = Microseconds(Clock::now() - pressed);
    state.SetIterationTime(us / 1e6);
    samples.push_back(us);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    QCoreApplication::processEvents();
  }
  ReportMedian(state, samples);
}
BENCHMARK(BM_ProgramPressHandler)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

TONEWELL_QT_BENCHMARK_MAIN()
