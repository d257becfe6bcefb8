// The page "送信ログ" in the real main window: every message that went to the output, whoever
// sent it, with its bytes and what they mean, the device it went to, and the refused ones
// marked.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QTabWidget>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

class SendLogPageTest : public WindowFixture {
 protected:
  void SetUp() override {
    Start(4);
    list = Find<QListView>(QStringLiteral("SendLogList"));
  }

  // The rows as the page shows them once it has drawn, each without its time.
  QStringList Rows() {
    ShowLog();
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const QString text = list->model()->index(row, 0).data().toString();
      rows << text.mid(text.indexOf(QStringLiteral(" ms  ")) + 5);
    }
    return rows;
  }
  void ShowLog() {
    Reveal(list);
    QTest::qWait(60);  // the page draws every 50 ms
  }

  QListView* list = nullptr;
};

TEST_F(SendLogPageTest, TheStartAndANoteShowTheirBytesAndMeanings) {
  auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
  const int logPage = pages->indexOf(list->parentWidget());
  EXPECT_EQ(pages->tabText(logPage), "送信ログ");
  EXPECT_EQ(pages->tabText(logPage - 1), "音色検索");
  EXPECT_EQ(logPage, pages->count() - 1);

  MouseDown(Button(5));
  MouseUp(Button(5));
  const QStringList rows = Rows();
  ASSERT_EQ(rows.size(), 1 + 1 + 17) << rows.join('\n').toStdString();
  EXPECT_EQ(rows[0], "―― 送信先: Device 0 ――");
  EXPECT_EQ(rows[1], "F0 41 10 42 12 40 00 7F 00 41 F7  GS reset  チェックサム OK");
  EXPECT_EQ(rows[2], "B0 4E 40  CC 78 ビブラートディレイ = 64");
  EXPECT_EQ(rows[10], "B0 0A 40  CC 10 パン = 64");
  EXPECT_EQ(rows[13], "B0 5D 00  CC 93 コーラス = 0");
  EXPECT_EQ(rows[14], "B0 20 04  CC 32 バンクセレクト LSB = 4");
  EXPECT_EQ(rows[15], "B0 00 00  CC 0 バンクセレクト MSB = 0");
  EXPECT_EQ(rows[16], "C0 04  Program Change 4（プログラムナンバー 5）");
  EXPECT_EQ(rows[17], "90 3C 64  Note On C4 100");
  EXPECT_EQ(rows[18], "80 3C 7F  Note Off C4 127");
}

TEST_F(SendLogPageTest, EffectAndTemperamentButtonsShowTheirDataSetsDecoded) {
  Click(Find<QWidget>(QStringLiteral("SpeedButton2")));  // Distortion
  Click(Find<QWidget>(QStringLiteral("SpeedButton6")));  // just intonation in C
  const QStringList rows = Rows();
  ASSERT_GE(rows.size(), 3);
  EXPECT_EQ(rows[rows.size() - 3],
            "F0 41 10 42 12 40 03 00 01 11 2B F7  GS EFX type = Distortion (01 11)  チェックサム OK");
  EXPECT_EQ(rows[rows.size() - 2],
            "F0 41 10 42 12 40 41 22 01 5C F7  GS EFX assign part 1 = on  チェックサム OK");
  EXPECT_TRUE(rows.back().endsWith("  GS scale tuning part 1  チェックサム OK")) << rows.back().toStdString();
  EXPECT_TRUE(rows.back().startsWith("F0 41 10 42 12 40 11 40 40 38 44 50 32 3E 36 42 4E 30 4E 34"));
}

TEST_F(SendLogPageTest, ADeviceSwitchShowsWhereEachMessageWentAndRefusedOnesAreMarked) {
  ChooseDevice(QStringLiteral("Device 1"));
  driver.ScriptShortMsg({MmResult::NotReady});
  MouseDown(Button(1));
  QStringList rows = Rows();
  const qsizetype switchAt = rows.indexOf(QStringLiteral("B9 78 00  CC 120 オールサウンドオフ = 0 (ch 10)"));
  ASSERT_GE(switchAt, 0) << rows.join('\n').toStdString();
  EXPECT_EQ(rows[switchAt + 1], "―― 送信先: Device 1 ――");
  EXPECT_EQ(rows[switchAt + 2], "リセット（全チャンネルの発音を止める）");
  EXPECT_EQ(rows[switchAt + 3], "F0 41 10 42 12 40 00 7F 00 41 F7  GS reset  チェックサム OK");
  EXPECT_TRUE(rows[switchAt + 4].endsWith("GS scale tuning part 1  チェックサム OK"));
  EXPECT_EQ(rows[switchAt + 5],
            "B0 4E 40  CC 78 ビブラートディレイ = 64  × 音源が受け付けませんでした（67）");
  EXPECT_EQ(rows.back(), "90 3C 64  Note On C4 100");
}

TEST_F(SendLogPageTest, AKeyboardsNotesShowWhetherTheWindowOrTheInputsThreadSentThem) {
  ASSERT_TRUE(form->inputPlayer().ChooseInput("Keys"));
  Click(Find<QWidget>(QStringLiteral("SendLogClearButton")));
  // Played by the window through the port: the settings, then the note.
  midiInput.Arrive({0x93, 64, 90});
  QStringList rows = Rows();
  ASSERT_EQ(rows.size(), 1 + 16);
  EXPECT_EQ(rows[15], "C0 00  Program Change 0（プログラムナンバー 1）");
  EXPECT_EQ(rows[16], "90 40 5A  Note On E4 90");
  // Sent in the JACK period it came in by the input's thread, past the port: logged as the
  // window learns of it, the settings first where the note brought them.
  Click(Find<QWidget>(QStringLiteral("SendLogClearButton")));
  midiInput.ArriveRouted({0x90, 67, 80}, true);
  midiInput.ArriveRouted({0x80, 67, 64}, false);
  rows = Rows();
  ASSERT_EQ(rows.size(), 1 + 15 + 2) << rows.join('\n').toStdString();
  EXPECT_EQ(rows[1], "B0 4E 40  CC 78 ビブラートディレイ = 64");
  EXPECT_EQ(rows[15], "C0 00  Program Change 0（プログラムナンバー 1）");
  EXPECT_EQ(rows[16], "90 43 50  Note On G4 80");
  EXPECT_EQ(rows[17], "80 43 40  Note Off G4 64");
}

TEST_F(SendLogPageTest, DrawsOnlyAfterTheNoteAndCopiesAndClears) {
  ShowLog();
  const int before = list->model()->rowCount();
  form->engine().StartNote();
  EXPECT_EQ(list->model()->rowCount(), before) << "drawn on the way of the note";
  QTest::qWait(60);
  EXPECT_EQ(list->model()->rowCount(), before + 16);

  Click(Find<QWidget>(QStringLiteral("SendLogCopyButton")));
  const QStringList copied = QApplication::clipboard()->text().split('\n');
  ASSERT_EQ(copied.size(), before + 16);
  EXPECT_TRUE(copied.last().endsWith(" ms  90 3C 64  Note On C4 100")) << copied.last().toStdString();
  EXPECT_TRUE(copied.first().endsWith(" ms  ―― 送信先: Device 0 ――")) << copied.first().toStdString();

  Click(Find<QWidget>(QStringLiteral("SendLogClearButton")));
  EXPECT_EQ(list->model()->rowCount(), 0);
  form->engine().StopNote();
  EXPECT_EQ(Rows(), (QStringList{"―― 送信先: Device 0 ――", "80 3C 7F  Note Off C4 127"}));
}

}  // namespace
}  // namespace tonewell::testing
