// Letter keys held while the output goes away, by a device switch or the window closing:
// what each device receives.
#include <QComboBox>
#include <algorithm>

#include "WindowFixture.h"

namespace tonewell::testing {
namespace {

// The tests here begin with Port A open under handle h2. The start itself has already opened the
// first device as h1, so a later switch to Port B gets h3.
class HeldNotesTest : public WindowFixture {
 protected:
  void SetUp() override {
    driver.SetDevices({"Synth", "Port A", "Port B"});
    Start();
    ChooseDevice("Port A");
    // The handle numbering goes on after the clear, so the tests can name h2 and h3 outright.
    driver.ClearLog();
  }

  // The calls to one handle, up to its close.
  std::vector<std::string> CallsTo(const std::string& handle) const {
    std::vector<std::string> calls;
    for (const std::string& call : driver.Log()) {
      // The search text ends in a comma, so "(h2," cannot match a call to h20. A close has no
      // comma and is compared whole.
      if (call.find("(" + handle + ",") == std::string::npos && call != "Close(" + handle + ")") {
        continue;
      }
      calls.push_back(call);
      if (call == "Close(" + handle + ")") break;
    }
    return calls;
  }
  // The short messages to a handle after its note-on of note 60.
  std::vector<std::string> AfterTheNoteOn(const std::string& handle) const {
    const std::vector<std::string> calls = CallsTo(handle);
    // The status byte is lowest: 0x643C90 is 0x90 (note-on, channel 1), 0x3C (note 60) and 0x64
    // (velocity 100).
    const auto on = std::find(calls.begin(), calls.end(), "ShortMsg(" + handle + ",0x643C90)");
    EXPECT_NE(on, calls.end()) << handle << " had no note-on";
    // Without a note-on the failure is already recorded, and the whole list is returned so that on
    // + 1 never steps past the end.
    return on == calls.end() ? calls : std::vector<std::string>(on + 1, calls.end());
  }
};

TEST_F(HeldNotesTest, ALetterKeyHeldAcrossADeviceSwitchEndsOnTheOldDeviceAndItsReleaseSendsNothing) {
  KeyDown(Qt::Key_A);
  KeyDown(Qt::Key_S);
  ChooseDevice("Port B");
  KeyUp(Qt::Key_A);
  KeyUp(Qt::Key_S);
  // Key S plays note 62 (0x3E). After its note-on come controller 120 on channel 10 (0x78B9), the
  // note-offs of 60 and 62, and only then the close.
  EXPECT_EQ(AfterTheNoteOn("h2"),
            (std::vector<std::string>{
                // the second key's settings and note, then the switch
                "ShortMsg(h2,0x404EB0)", "ShortMsg(h2,0x404DB0)", "ShortMsg(h2,0x404CB0)",
                "ShortMsg(h2,0x4048B0)", "ShortMsg(h2,0x404BB0)", "ShortMsg(h2,0x4049B0)",
                "ShortMsg(h2,0x4047B0)", "ShortMsg(h2,0x404AB0)", "ShortMsg(h2,0x400AB0)",
                "ShortMsg(h2,0x1B0)", "ShortMsg(h2,0x285BB0)", "ShortMsg(h2,0x5DB0)",
                "ShortMsg(h2,0x420B0)", "ShortMsg(h2,0xB0)", "ShortMsg(h2,0xC0)",
                "ShortMsg(h2,0x643E90)", "ShortMsg(h2,0x78B9)", "ShortMsg(h2,0x7F3C80)",
                "ShortMsg(h2,0x7F3E80)", "Close(h2)"}));
  const std::vector<std::string> next = CallsTo("h3");
  // Note-offs are sent with velocity 127, so in the log their value begins with 0x7F.
  EXPECT_EQ(std::count_if(next.begin(), next.end(),
                          [](const std::string& c) { return c.find(",0x7F") != std::string::npos; }),
            0)
      << "a note-off reached the new device";
  EXPECT_EQ(StatusText(), "発音停止中");
}

TEST_F(HeldNotesTest, ALetterKeyHeldWhileTheWindowClosesEndsBeforeThePortCloses) {
  KeyDown(Qt::Key_A);
  form->close();
  EXPECT_EQ(AfterTheNoteOn("h2"),
            (std::vector<std::string>{"ShortMsg(h2,0x7F3C80)", "Close(h2)"}));
}

TEST_F(HeldNotesTest, AfterAllSoundOffTheCloseSendsNoNoteOff) {
  KeyDown(Qt::Key_A);
  Click(Find<QPushButton>("Button257"));
  form->close();
  // 0x78B0 is controller 120 on channel 1. It has already ended the note, so the close adds no
  // 0x7F3C80.
  EXPECT_EQ(AfterTheNoteOn("h2"),
            (std::vector<std::string>{"ShortMsg(h2,0x78B0)", "Close(h2)"}));
}

}  // namespace
}  // namespace tonewell::testing
