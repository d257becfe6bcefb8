#pragma once

// The entry of a benchmark that needs widgets: Qt's offscreen platform, no display.
#include <benchmark/benchmark.h>

#include <QApplication>

#define TONEWELL_QT_BENCHMARK_MAIN()               \
  int main(int argc, char** argv) {                \
    qputenv("QT_QPA_PLATFORM", "offscreen");       \
    QApplication app(argc, argv);                  \
    benchmark::Initialize(&argc, argv);            \
    benchmark::RunSpecifiedBenchmarks();           \
    benchmark::Shutdown();                         \
    return 0;                                      \
  }
