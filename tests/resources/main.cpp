#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // No display here or in CI; test discovery runs this too, outside ctest's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
