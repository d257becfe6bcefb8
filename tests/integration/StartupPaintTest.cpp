// Start-up on a real X server: the main window is on screen before the first stage, each
// stage's text reaches the screen before the next one replaces it, the message boxes of
// start-up come when the window is already there to stand over, and a key pressed on the
// shown window waits until start-up has ended.
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <functional>

#include "WindowFixture.h"
#include "XInput.h"
#include "XPixels.h"

namespace tonewell::testing {
namespace {

// A message box that looks, before it would open, at what the screen shows of the window.
class LookingNotifier final : public Notifier {
 public:
  explicit LookingNotifier(std::function<bool()> windowShown) : windowShown_(std::move(windowShown)) {}
  void Notify(const std::string& text) override { told.push_back({text, windowShown_()}); }
  std::vector<std::pair<std::string, bool>> told;

 private:
  std::function<bool()> windowShown_;
};

class StartupPaintTest : public WindowFixture {
 protected:
  // Whether the server shows `widget`'s part of the window as the window draws it now. A
  // paint still in the program, not sent, is not there, so the server is given a moment.
  bool OnScreen(const QWidget* widget) {
    const QRect rect(widget->mapTo(form.get(), QPoint()), widget->size());
    const QImage drawn = form->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    return OnScreen(rect, drawn);
  }
  bool OnScreen(const QRect& rect, const QImage& drawn) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const auto shown = pixels.Read(form->winId(), rect.x(), rect.y(), rect.width(), rect.height());
      if (Matches(shown, drawn)) return true;
      QThread::msleep(10);
    }
    return false;
  }
  static bool Matches(const std::vector<std::uint32_t>& shown, const QImage& drawn) {
    if (shown.size() != static_cast<std::size_t>(drawn.width()) * static_cast<std::size_t>(drawn.height())) {
      return false;
    }
    std::size_t i = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
      for (int x = 0; x < drawn.width(); ++x) {
        if ((line[x] & 0xFFFFFFu) != shown[i++]) return false;
      }
    }
    return true;
  }

  // Starts the window and notes, as each stage's text is replaced, whether it had reached
  // the screen. What the advertising component writes before the stages is left out.
  void StartLooking(Notifier& boxes) {
    form = std::make_unique<TForm1>(
        FormDependencies{driver, midiInput, driver.sleeper(), boxes, SettingsFile::Loaded(SettingsPath())});
    QObject::connect(form.get(), &TForm1::statusTextChanged, [this](const QString& text) {
      if (!shownText.isEmpty() && (shownText == "起動中" || !painted.empty())) {
        painted.push_back({shownText.toStdString(), OnScreen(panelRect, panel)});
      }
      shownText = text;
      auto* label = form->findChild<QWidget*>(QStringLiteral("StatusPanel0"));
      panelRect = QRect(label->mapTo(form.get(), QPoint()), label->size());
      panel = form->grab(panelRect).toImage().convertToFormat(QImage::Format_RGB32);
    });
    form->FormCreate();
  }
  bool PagesOnScreen() { return form != nullptr && OnScreen(form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))); }

  XPixels pixels;
  QString shownText;
  QRect panelRect;
  QImage panel;
  std::vector<std::pair<std::string, bool>> painted;
};

TEST_F(StartupPaintTest, EachStageTextIsOnScreenBeforeTheNextReplacesIt) {
  ASSERT_TRUE(pixels.Ready());
  StartLooking(notifier);
  using Stages = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(painted, (Stages{{"起動中", true}, {"音源の確保中", true}, {"音源の初期化中", true},
                             {"起動完了", true}}));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(StartupPaintTest, StartUpMessagesComeOverTheShownWindow) {
  ASSERT_TRUE(pixels.Ready());
  driver.SetDevices({});
  LookingNotifier looking([this] { return PagesOnScreen(); });
  StartLooking(looking);
  using Told = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(looking.told, (Told{{"ＭＩＤＩ音源がないのでこのソフトは利用できません", true},
                                {"BADDEVICEID", true}}));
  EXPECT_EQ(painted.size(), 4u);
  for (const auto& [text, shown] : painted) EXPECT_TRUE(shown) << text;
}

// A key pressed while the device is still opening (here, during a retry of the open) waits
// until start-up has ended: no note may reach the module before its GS reset.
TEST_F(StartupPaintTest, AKeyPressedWhileTheDeviceOpensPlaysOnlyAfterStartUp) {
  XInput keys;
  ASSERT_TRUE(keys.Ready());
  keys.SetAutoRepeat(false);
  driver.ScriptOpen(0, {MmResult::Allocated});
  bool pressed = false;
  // The retry's wait, with the window on screen: the pointer goes over it and A is tapped.
  class PressingSleeper final : public Sleeper {
   public:
    explicit PressingSleeper(std::function<void(int)> slept) : slept_(std::move(slept)) {}
    void Sleep(int milliseconds) override { slept_(milliseconds); }

   private:
    std::function<void(int)> slept_;
  } sleeper([&](int milliseconds) {
    driver.sleeper().Sleep(milliseconds);
    if (milliseconds != 500 || pressed) return;
    const QPoint centre = form->mapToGlobal(form->rect().center());
    keys.MoveTo(centre.x(), centre.y());
    keys.KeyDown("a");
    keys.KeyUp("a");
    pressed = true;
    QThread::msleep(100);  // the server has sent the key by now
  });
  form = std::make_unique<TForm1>(
      FormDependencies{driver, midiInput, sleeper, notifier, SettingsFile::Loaded(SettingsPath())});
  form->FormCreate();
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(Played().empty()) << "a note during start-up";
  ASSERT_TRUE(QTest::qWaitFor([&] { return Played().size() == 2; }));
  EXPECT_EQ(Played(), (Notes{"on 60 p1 b0 m4", "off 60"}));
  const auto log = driver.Log();
  const auto reset = std::find(log.begin(), log.end(), "LongMsg(h1,F0 41 10 42 12 40 00 7F 00 41 F7)");
  const auto firstShort = std::find_if(log.begin(), log.end(), [](const std::string& call) {
    return call.rfind("ShortMsg", 0) == 0;
  });
  EXPECT_LT(reset - log.begin(), firstShort - log.begin());
}

}  // namespace
}  // namespace tonewell::testing
