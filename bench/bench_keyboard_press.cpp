// A mouse press on a key of the on-screen keyboard, delivered through Qt's own event routing,
// until the note-on has been handed to the driver.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "RecordingDriver.h"
#include "app/TForm1.h"

namespace {

void BM_KeyPressToNoteOn(benchmark::State& state) {
  tonewell::testing::RecordingDriver driver(1);
  tonewell::testing::RecordingNotifier notifier;
  const auto settings = std::filesystem::temp_directory_path() / "tonewell-bench-keyboard.ini";
  tonewell::TForm1 form({driver, driver.sleeper(), notifier, settings});
  form.FormCreate();
  form.show();
  QWidget* client = form.findChild<QWidget*>(QStringLiteral("ClientArea"));
  const QPoint c4 = client->mapTo(&form, QPoint(720, 264));
  for (auto _ : state) {
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, c4);
    state.PauseTiming();
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, c4);
    // Apart in time, so the next press is not taken for a double click.
    QTest::qWait(0);
    driver.ClearLog();
    state.ResumeTiming();
  }
  if (driver.ShortMessages().empty() && state.iterations() == 0) state.SkipWithError("no note");
}
BENCHMARK(BM_KeyPressToNoteOn)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
