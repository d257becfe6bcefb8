// The window's device list over the real system ports of a JACK server the test starts: a
// module plugged in while Tonewell runs, and one that goes away.
#include <QComboBox>
#include <algorithm>

#include "JackReceiver.h"
#include "JackWindowFixture.h"
#include "midi/ShortMessage.h"
#include "midi/PortNames.h"
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiInput.h"
#include "synth/SynthDriver.h"

namespace tonewell::testing {
namespace {

using namespace std::chrono_literals;

class JackDeviceListWindow : public JackWindowFixture {};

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

  // The note still held ends as the window closes. The next start opens the module again
  // by its name, in a list read afresh.
  form->close();
  EXPECT_EQ(module->Take(1), (std::vector<Bytes>{{0x80, 60, 127}}));
  form.reset();
  list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  UseDriver(*list);
  Start();
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), name);
  form->engine().StartNote();
  // The start-up GS reset, then the note's 16 messages.
  const std::vector<Bytes> restored = module->Take(1 + 16);
  ASSERT_EQ(restored.size(), 1u + 16);
  EXPECT_EQ(restored.back(), (Bytes{0x90, 60, 100}));
}

// A letter key held down as the window closes: the note it sounds ends on the port before the
// port goes, and the close returns only once that note-off has been passed on.
TEST_F(JackDeviceListWindow, ALetterKeyHeldAsTheWindowClosesEndsItsNoteOnThePort) {
  Receiver module("TonewellModule");
  Start();
  ChooseDevice(QString::fromStdString(module.portName()));
  // The switch's reset of every channel, GS reset and tuning.
  ASSERT_EQ(module.Take(16 + 2).size(), 16u + 2);
  KeyDown(Qt::Key_A);
  form->close();
  const std::vector<Bytes> got = module.Take(16 + 1);
  ASSERT_EQ(got.size(), 16u + 1);
  EXPECT_EQ(got[15], (Bytes{0x90, 60, 100}));
  EXPECT_EQ(got[16], (Bytes{0x80, 60, 127}));
}

// With a MIDI input open, Tonewell has a JACK input port of its own. Offered as an output,
// choosing it would send every message round through Tonewell for ever.
TEST_F(JackDeviceListWindow, TonewellsOwnInputIsNotOfferedAndASavedDeviceNamingItIsNotFound) {
  JackTestClient keyboard("TonewellKeys", JackPortIsOutput, [](void* buffer, jack_nframes_t) {
    jack_midi_clear_buffer(buffer);
  });
  SystemMidiInput input;
  ASSERT_TRUE(input.Open(keyboard.portName()));
  Receiver module("TonewellModule");
  // Where the input would stand in the list: after the built-in synthesizer, in the order
  // the server lists its MIDI inputs.
  jack_status_t status{};
  jack_client_t* probe = jack_client_open("TonewellProbe", JackNoStartServer, &status);
  ASSERT_NE(probe, nullptr);
  const char** ports = jack_get_ports(probe, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
  std::vector<std::string> inputs;
  for (const char** p = ports; p != nullptr && *p != nullptr; ++p) inputs.emplace_back(*p);
  jack_free(ports);
  jack_client_close(probe);
  const auto own = std::find(inputs.begin(), inputs.end(), "Tonewell MIDI:MIDI in");
  ASSERT_NE(own, inputs.end()) << "the input's port is not up";
  WriteSettings("[dev]\ndev_num=" + std::to_string(1 + (own - inputs.begin())) +
                "\ngakki=Tonewell MIDI:MIDI in\n");

  Start();
  const auto* devices = Find<QComboBox>("ComboBox1");
  EXPECT_EQ(devices->currentIndex(), 0) << devices->currentText().toStdString();
  bool moduleListed = false;
  for (int i = 0; i < devices->count(); ++i) {
    const std::string name = devices->itemText(i).toStdString();
    EXPECT_FALSE(IsTonewellPort(name)) << name << " is listed";
    moduleListed = moduleListed || name == module.portName();
  }
  EXPECT_TRUE(moduleListed);
}

}  // namespace
}  // namespace tonewell::testing
