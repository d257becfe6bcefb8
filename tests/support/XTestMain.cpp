#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "XServer.h"

#ifndef TONEWELL_X_WINDOW_MANAGER
#define TONEWELL_X_WINDOW_MANAGER 0
#endif

// Tests on a real X server: each test program starts an Xvfb of its own (with a window
// manager when it is built to want one) and runs Qt's xcb platform on it, so key repeat,
// focus, frames, mapping and painting are the window system's, not a simulation's.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  tonewell::testing::XServer server;
  if (!server.Start({.windowManager = TONEWELL_X_WINDOW_MANAGER != 0})) {
    std::fprintf(stderr, "No X server for the tests: %s\n", server.error().c_str());
    return 1;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
