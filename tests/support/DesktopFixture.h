#pragma once

#include <QTest>
#include <functional>

#include "WindowFixture.h"
#include "XInput.h"

namespace tonewell::testing {

// The started main window on the X server of the test program (see XTestMain.cpp), mapped
// and active; keys and clicks go through the server as a person's do.
class DesktopFixture : public WindowFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(input.Ready()) << "no XTest on the display";
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override { input.SetAutoRepeat(false); }

  // Lets the window handle what the server sends until `done` holds or the time is up.
  static bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000) {
    return QTest::qWaitFor(done, milliseconds);
  }

  // Moves the pointer to the middle of `widget` and presses and releases the left button.
  void ClickThroughServer(QWidget* widget) {
    Reveal(widget);
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    input.MoveTo(centre.x(), centre.y());
    input.ButtonDown();
    input.ButtonUp();
  }

  XInput input;
};

}  // namespace tonewell::testing
