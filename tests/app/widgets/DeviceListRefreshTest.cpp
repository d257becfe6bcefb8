// The device list read again from the system each time the user drops it down.
#include <QComboBox>

#include "WindowFixture.h"
#include "app/widgets/DeviceComboBox.h"

namespace tonewell::testing {
namespace {

using Names = std::vector<std::string>;

// Each test begins with Synth, Port A and Port B as devices 0, 1 and 2. The tests change the
// driver's devices and drop the list down to see what the window makes of it.
class DeviceListRefreshTest : public WindowFixture {
 protected:
  // The devices are set before Start so that the window's first list already holds them. `list`
  // belongs to that window; the test that starts again looks the list up anew.
  void SetUp() override {
    driver.SetDevices({"Synth", "Port A", "Port B"});
    Start();
    list = Find<QComboBox>("ComboBox1");
  }

  // Reads the entries as they stand, without dropping the list down, so looking does not itself
  // cause a refresh.
  Names Shown() const {
    Names names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->itemText(i).toStdString());
    return names;
  }
  QComboBox* list = nullptr;
};

TEST_F(DeviceListRefreshTest, NewPortsShowAtTheNextDropDownAndTheOpenEntryStaysChosen) {
  ChooseDevice("Port B");
  ASSERT_EQ(form->port().CurrentDevice, 2);
  driver.ClearLog();

  driver.SetDevices({"Synth", "New port", "Port A", "Port B"});
  DropDownDeviceList();
  // The rescan has to come before any other driver call of the drop-down, or the list would be
  // built from the old devices.
  EXPECT_EQ(driver.Log().front(), "Rescan()");
  EXPECT_EQ(Shown(), (Names{"Synth", "New port", "Port A", "Port B"}));
  EXPECT_EQ(list->currentText(), "Port B");
  // Port B moved from 2 to 3 when New port came in ahead of it. The number follows the name while
  // the device stays open.
  EXPECT_EQ(form->port().CurrentDevice, 3);
  EXPECT_EQ(driver.Count("Open"), 0) << "reading the list again opens nothing";
  EXPECT_EQ(driver.Count("Close"), 0);
}

TEST_F(DeviceListRefreshTest, EveryEntryOpensTheDeviceItShowsAfterARefresh) {
  // A device whose capability query fails gets no entry, so positions and numbers part.
  driver.SetDevices({"Synth", "Broken", "New port", "Port A", "Port B"});
  // Device 1 is Broken, so New port stands in row 1 but is device 2, and Port B stands in row 3
  // but is device 4. Opening by row would reach the wrong device.
  driver.FailCapabilities(1);
  DropDownDeviceList();
  ASSERT_EQ(Shown(), (Names{"Synth", "New port", "Port A", "Port B"}));
  const std::pair<QString, std::string> cases[] = {
      {"New port", "Open(2)"}, {"Port B", "Open(4)"}, {"Synth", "Open(0)"}};
  for (const auto& [name, open] : cases) {
    driver.ClearLog();
    ChooseDevice(name);
    const auto& log = driver.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), open), log.end()) << name.toStdString();
    // Counts the calls that begin with "Open(", so a choice that also opened some other device on
    // the way would fail.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& call) { return call.rfind("Open(", 0) == 0; }),
              1);
  }
}

TEST_F(DeviceListRefreshTest, ChoiceSavedAfterARefreshIsRestoredByNameAtTheNextStart) {
  ChooseDevice("Port A");
  driver.SetDevices({"Synth", "New port", "Port A", "Port B"});
  DropDownDeviceList();
  form->close();
  const std::string text = ReadSettings();
  EXPECT_NE(text.find("dev_num=2"), std::string::npos) << text;
  EXPECT_NE(text.find("gakki=Port A"), std::string::npos) << text;

  // Without New port, Port A is device 1 and the saved number 2 now means Port B. Ending on device
  // 1 shows that the saved name decides over the number.
  driver.SetDevices({"Synth", "Port A", "Port B"});
  Start();
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), "Port A");
  EXPECT_EQ(form->port().CurrentDevice, 1);
}

TEST_F(DeviceListRefreshTest, OpenDeviceThatLeftTheListIsNamedUntilAnotherIsChosen) {
  ChooseDevice("Port B");
  driver.SetDevices({"Synth", "Port A"});
  DropDownDeviceList();
  EXPECT_EQ(Shown(), (Names{"Synth", "Port A"}));
  EXPECT_EQ(list->currentIndex(), -1) << "no entry stands for a device that is not there";
  EXPECT_EQ(static_cast<DeviceComboBox*>(list)->ShownText(), "Port B") << "the closed list shows it";

  // It comes back: the next drop-down finds it chosen again.
  driver.SetDevices({"Synth", "Port A", "Port B"});
  DropDownDeviceList();
  EXPECT_EQ(list->currentText(), "Port B");
  EXPECT_EQ(form->port().CurrentDevice, 2);

  // Port B is missing again when the window closes, so the name saved cannot come from the list's
  // entries.
  driver.SetDevices({"Synth", "Port A"});
  DropDownDeviceList();
  form->close();
  EXPECT_NE(ReadSettings().find("gakki=Port B"), std::string::npos)
      << "the choice is kept for the next start";
}

TEST_F(DeviceListRefreshTest, DeviceGoneShowsInTheStatusBarAndChoosingItAgainRecovers) {
  ChooseDevice("Port B");
  form->engine().StartNote();
  EXPECT_EQ(StatusText(), "1 音　発音中");
  // The loss shows only when the next note is started, so the old note is stopped first and the
  // status is read after StartNote.
  driver.LoseOpenDevices();
  form->engine().StopNote();
  form->engine().StartNote();
  EXPECT_EQ(StatusText(), "音源が見つかりません");

  // Port B is already the chosen entry, yet picking it again must run the device change, since
  // that is how the sound comes back.
  ChooseDevice("Port B");
  EXPECT_EQ(StatusText(), "音源変更処理終了");
  form->engine().StartNote();
  EXPECT_EQ(StatusText(), "1 音　発音中");
}

}  // namespace
}  // namespace tonewell::testing
