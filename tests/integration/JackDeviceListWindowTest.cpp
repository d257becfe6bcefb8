// The window's device list over the real system ports of a JACK server the test starts: a
// module plugged in while Tonewell runs, and one that goes away.
#include <QComboBox>

#include "JackReceiver.h"
#include "JackServer.h"
#include "WindowFixture.h"
#include "midi/ShortMessage.h"
#include "midi/ports/DeviceList.h"

namespace tonewell::testing {
namespace {

using namespace std::chrono_literals;

class JackDeviceListWindow : public WindowFixture {
 protected:
  void SetUp() override {
    if (!JackServer::Installed()) {
      GTEST_SKIP() << "jackd is not installed (package jackd2): the JACK tests cannot run";
    }
    ASSERT_TRUE(server.Start()) << server.failure();
    list = MakeDeviceList({});
    UseDriver(*list);
  }
  void TearDown() override { form.reset(); }

  JackServer server;
  std::unique_ptr<MidiDriver> list;
};

TEST_F(JackDeviceListWindow, ModulePluggedInAfterTheStartIsListedChosenAndOpenedAgainAtTheNextStart) {
  Start();
  auto module = std::make_unique<Receiver>("TonewellModule");
  const QString name = QString::fromStdString(module->portName());
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->findText(name), -1) << "listed before it existed";

  ChooseDevice(name);
  EXPECT_EQ(StatusText(), "音源変更処理終了");
  EXPECT_TRUE(notifier.messages.empty());
  form->engine().StartNote();
  EXPECT_EQ(StatusText(), "1 音　発音中");
  // The switch's reset of every channel, GS reset and tuning, then the note's 16 messages.
  const std::vector<Bytes> got = module->Take(16 + 2 + 16);
  ASSERT_EQ(got.size(), 16u + 2 + 16);
  EXPECT_EQ(got.back(), (Bytes{0x90, 60, 100}));

  // Unplugged: the keys say that nothing listens. Plugged in again and chosen: it sounds.
  module.reset();
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (StatusText() != "音源が見つかりません" && std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(5);
    form->engine().StopNote();
    form->engine().StartNote();
  }
  EXPECT_EQ(StatusText(), "音源が見つかりません");
  module = std::make_unique<Receiver>("TonewellModule");
  ChooseDevice(name);
  form->engine().StartNote();
  EXPECT_EQ(StatusText(), "1 音　発音中");
  const std::vector<Bytes> again = module->Take(16 + 2 + 16);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.back(), (Bytes{0x90, 60, 100}));

  // The next start opens it again by its name, in a list read afresh.
  form->close();
  form.reset();
  list = MakeDeviceList({});
  UseDriver(*list);
  Start();
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), name);
  form->engine().StartNote();
  // The start-up GS reset, then the note's 16 messages.
  const std::vector<Bytes> restored = module->Take(1 + 16);
  ASSERT_EQ(restored.size(), 1u + 16);
  EXPECT_EQ(restored.back(), (Bytes{0x90, 60, 100}));
}

}  // namespace
}  // namespace tonewell::testing
