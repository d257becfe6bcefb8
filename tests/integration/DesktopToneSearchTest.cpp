// The tone search, the favourites and the send log on a real X server, played as a user does
// (keys and clicks through the server), into a module on a real JACK port.
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "JackReceiver.h"
#include "JackServer.h"
#include "WindowFixture.h"
#include "XInput.h"
#include "midi/ports/DeviceList.h"
#include "synth/SynthDriver.h"

namespace tonewell::testing {
namespace {

class DesktopToneSearchTest : public WindowFixture {
 protected:
  void SetUp() override {
    if (!JackServer::Installed()) {
      GTEST_SKIP() << "jackd is not installed (package jackd2): the JACK tests cannot run";
    }
    ASSERT_TRUE(input.Ready()) << "no XTest on the display";
    ASSERT_TRUE(server.Start()) << server.failure();
    module = std::make_unique<Receiver>("TonewellModule");
    WriteSettings("[dev]\ngakki=" + module->portName() + "\n");
    StartOnTheModule();
  }
  void TearDown() override { form.reset(); }

  // A start as the program's, over the system's devices, showing the module as chosen.
  void StartOnTheModule() {
    form.reset();
    list = MakeDeviceList(std::make_unique<SynthDriver>(""));
    UseDriver(*list);
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }

  void ClickAt(QPoint global, bool twice = false) {
    input.MoveTo(global.x(), global.y());
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
      input.ButtonDown();
      input.ButtonUp();
    }
  }
  void ClickPage(const char* caption) {
    auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
    QTabBar* bar = pages->tabBar();
    int index = -1;
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->tabText(i) == QString::fromUtf8(caption)) index = i;
    }
    ASSERT_GE(index, 0) << caption;
    ClickAt(bar->mapToGlobal(bar->tabRect(index).center()));
    ASSERT_TRUE(WaitFor([&] { return pages->currentIndex() == index; })) << caption;
  }
  void Tap(const std::string& key) {
    input.KeyDown(key);
    input.KeyUp(key);
  }
  // Taps A and lets the window handle it until the note-off has gone out.
  void PlayA() {
    const std::uint64_t before = form->sendLog().Changes();
    Tap("a");
    ASSERT_TRUE(WaitFor([&] { return form->sendLog().Changes() >= before + 17; }));
  }
  static QStringList Rows(const QListView* view) {
    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      rows << view->model()->index(row, 0).data().toString();
    }
    return rows;
  }

  JackServer server;
  std::unique_ptr<Receiver> module;
  std::unique_ptr<MidiDriver> list;
  XInput input;
};

TEST_F(DesktopToneSearchTest, AMandolinFoundChosenPlayedKeptAndSeenInTheLog) {
  input.SetAutoRepeat(false);
  EXPECT_EQ(module->Take(1), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F,
                                                  0x00, 0x41, 0xF7}}))
      << "the start-up GS reset";

  // Typed into the search field: hits from at least three maps, and no note.
  ClickPage("音色検索");
  QWidget* edit = Find<QWidget>(QStringLiteral("ToneSearchEdit"));
  ClickAt(edit->mapToGlobal(edit->rect().center()));
  ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
  for (const char* key : {"m", "a", "n", "d", "o", "l", "i", "n"}) Tap(key);
  auto* results = Find<QListView>(QStringLiteral("ToneSearchResults"));
  ASSERT_TRUE(WaitFor([&] { return results->model()->rowCount() == 8; }));
  QStringList maps;
  for (const QString& row : Rows(results)) {
    const QString map = row.section(QStringLiteral("  "), 0, 0);
    if (!maps.contains(map)) maps << map;
  }
  EXPECT_GE(maps.size(), 3) << maps.join(' ').toStdString();
  EXPECT_TRUE(module->Take(0).empty()) << "the letters typed sounded";

  // The SC-88Pro hit, chosen with a double click, and played with A.
  const int row = static_cast<int>(Rows(results).indexOf(QStringLiteral("SC-88Pro  26-16  Mandolin")));
  ASSERT_GE(row, 0);
  const QRect place = results->visualRect(results->model()->index(row, 0));
  ClickAt(results->viewport()->mapToGlobal(place.center()), true);
  ASSERT_TRUE(WaitFor([&] { return form->state().Program == 26 && form->state().Map == 3; }));
  PlayA();
  const std::vector<Bytes> note = module->Take(17);
  ASSERT_EQ(note.size(), 17u);
  EXPECT_EQ(note[12], (Bytes{0xB0, 32, 3}));
  EXPECT_EQ(note[13], (Bytes{0xB0, 0, 16}));
  EXPECT_EQ(note[14], (Bytes{0xC0, 25}));
  EXPECT_EQ(note[15], (Bytes{0x90, 60, 100}));
  EXPECT_EQ(note[16], (Bytes{0x80, 60, 127}));

  // Ctrl+D keeps it, and sounds nothing.
  input.KeyDown("Control_L");
  Tap("d");
  input.KeyUp("Control_L");
  auto* favorites = Find<QListView>(QStringLiteral("FavoritesList"));
  ASSERT_TRUE(WaitFor([&] { return favorites->model()->rowCount() == 1; }));
  EXPECT_EQ(Rows(favorites), (QStringList{"SC-88Pro  26-16  Mandolin"}));

  // The log shows the same bytes with their meanings, and the start's GS reset.
  ClickPage("送信ログ");
  auto* log = Find<QListView>(QStringLiteral("SendLogList"));
  ASSERT_TRUE(WaitFor([&] { return log->model()->rowCount() == 1 + 1 + 17; }));
  const QStringList logged = Rows(log);
  const auto shows = [&](const char* text) {
    return std::any_of(logged.begin(), logged.end(),
                       [&](const QString& line) { return line.endsWith(QString::fromUtf8(text)); });
  };
  EXPECT_TRUE(logged[0].endsWith(QString::fromStdString(" ms  ―― 送信先: " + module->portName() + " ――")))
      << logged[0].toStdString();
  EXPECT_TRUE(shows("F0 41 10 42 12 40 00 7F 00 41 F7  GS reset  チェックサム OK"));
  EXPECT_TRUE(shows("B0 00 10  CC 0 バンクセレクト MSB = 16"));
  EXPECT_TRUE(shows("B0 20 03  CC 32 バンクセレクト LSB = 3"));
  EXPECT_TRUE(shows("C0 19  Program Change 25（プログラムナンバー 26）"));
  EXPECT_TRUE(shows("90 3C 64  Note On C4 100"));
  EXPECT_TRUE(shows("80 3C 7F  Note Off C4 127"));

  // Closed and started again: the favourite is still there, and chosen, it plays.
  form->close();
  StartOnTheModule();
  module->Take(1);
  favorites = Find<QListView>(QStringLiteral("FavoritesList"));
  EXPECT_EQ(Rows(favorites), (QStringList{"SC-88Pro  26-16  Mandolin"}));
  ClickPage("音色検索");
  const QRect kept = favorites->visualRect(favorites->model()->index(0, 0));
  ClickAt(favorites->viewport()->mapToGlobal(kept.center()), true);
  ASSERT_TRUE(WaitFor([&] { return form->state().Program == 26 && form->state().Bank == 16; }));
  PlayA();
  const std::vector<Bytes> again = module->Take(17);
  ASSERT_EQ(again.size(), 17u);
  EXPECT_EQ(again[14], (Bytes{0xC0, 25}));
}

}  // namespace
}  // namespace tonewell::testing
