#include <gtest/gtest.h>

#include <QApplication>

// Widget tests run real widgets on Qt's offscreen platform unless told otherwise: there is no
// display here or in CI, and test discovery runs the program outside ctest's environment.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
