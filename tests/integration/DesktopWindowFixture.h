#pragma once

#include "WindowFixture.h"

namespace tonewell::testing {

// Whether the test program runs with a window manager (see XTestMain.cpp).
inline constexpr bool kFramed = TONEWELL_X_WINDOW_MANAGER != 0;

// The main window on the test program's X server, started over a settings file of the
// test's own and left to the window manager to frame and place.
class DesktopWindowFixture : public WindowFixture {
 protected:
  void StartFramed() {
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    if (kFramed) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }))
          << "the window manager put no frame around the window";
    }
    // Whatever the server sends about the placement arrives within this.
    QTest::qWait(200);
  }

  // The outer window once it has settled: what the settings file speaks of.
  QRect Outer() const { return form->frameGeometry(); }
};

}  // namespace tonewell::testing
