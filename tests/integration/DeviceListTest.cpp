// The device list: which devices it shows, under which names, and where their handles go.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "RecordingDriver.h"
#include "midi/ports/DeviceList.h"
#include "midi/ports/SystemMidiDriver.h"
#include "midi/ports/SystemMidiInput.h"
#include "synth/SynthDriver.h"

namespace tonewell::testing {
namespace {

// Checks how a device list joins several MIDI drivers into one numbering, and what the list and
// the built-in synthesizer report when no audio or MIDI system answers. The routing tests build a
// list over two recording drivers, open devices by list number, send through the handles they get,
// then read each driver's log to see what arrived. The list owns both drivers, so the plain
// pointers to them hold only while it lives. The later tests use the real drivers and steer them
// through environment variables, which must be set before the list is read or a device is opened.
struct Fixture {
  Fixture(std::vector<std::string> first, std::vector<std::string> second) {
    auto a = std::make_unique<RecordingDriver>();
    auto b = std::make_unique<RecordingDriver>();
    a->SetDevices(std::move(first));
    b->SetDevices(std::move(second));
    // Taken before the moves into the vector below, which leave a and b null.
    builtIn = a.get();
    system = b.get();
    std::vector<std::unique_ptr<MidiDriver>> drivers;
    drivers.push_back(std::move(a));
    drivers.push_back(std::move(b));
    list = std::make_unique<DeviceList>(std::move(drivers));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (std::uint32_t d = 0; d < list->GetNumDevs(); ++d) {
      std::string name;
      // A device whose query fails is left out, so a name's place here equals its device number
      // only if every query succeeds.
      if (list->GetDevCaps(d, name) == MmResult::NoError) names.push_back(name);
    }
    return names;
  }
  RecordingDriver* builtIn;
  RecordingDriver* system;
  std::unique_ptr<DeviceList> list;
};

TEST(DeviceList, ShowsTheFirstDriversDevicesFirst) {
  Fixture f({"Built-in"}, {"Port A", "Port B"});
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Built-in", "Port A", "Port B"}));
  // Three devices are numbered 0 to 2, so 3 is the first number past the end. The preset text
  // shows that a failed query leaves the name alone.
  std::string name = "unchanged";
  EXPECT_EQ(f.list->GetDevCaps(3, name), MmResult::BadDeviceId);
  EXPECT_EQ(name, "unchanged");
}

TEST(DeviceList, EachHandleGoesToTheDriverThatOpenedIt) {
  Fixture f({"Built-in"}, {"Port A", "Port B"});
  MidiHandle synth = 0, port = 0;
  ASSERT_EQ(f.list->Open(synth, 0), MmResult::NoError);
  // List number 2 is the second driver's own device 1, as one built-in device comes before it;
  // that driver's log therefore says Open(1).
  ASSERT_EQ(f.list->Open(port, 2), MmResult::NoError);
  EXPECT_NE(synth, port) << "both drivers numbered their first handle 1";
  // A short message is packed with its status in the lowest byte: 0x403C90 is 90 3C 40, a note-on
  // for key 60 at velocity 64.
  f.list->ShortMsg(port, 0x403C90);
  f.list->ShortMsg(synth, 0x78B0);
  f.list->Reset(port);
  // Both logs name h1 although the list's handles differ, so the list turns its handle back into
  // the driver's own. Comparing whole logs also catches a message sent to the wrong driver.
  EXPECT_EQ(f.builtIn->Log(), (std::vector<std::string>{"Open(0)", "ShortMsg(h1,0x78B0)"}));
  EXPECT_EQ(f.system->Log(), (std::vector<std::string>{"Open(1)", "ShortMsg(h1,0x403C90)",
                                                       "Reset(h1)"}));
  EXPECT_EQ(f.list->Close(port), MmResult::NoError);
  EXPECT_EQ(f.list->ShortMsg(port, 0x403C90), MmResult::InvalidHandle) << "closed";
  EXPECT_EQ(f.list->ShortMsg(0, 0x403C90), MmResult::InvalidHandle) << "a failed open's handle";
  // Still the one message sent while the port was open: the two refused above never reached the
  // driver.
  EXPECT_EQ(f.system->Count("ShortMsg"), 1);
}

TEST(DeviceList, TellsWhatADevicePlaysOnlyThroughItsOpenHandle) {
  Fixture f({"Built-in"}, {"Port A"});
  SoundingTones tones;
  tones.At(5, 8) = {"Detuned EP 1", false};
  f.builtIn->SetSounding(0, tones);
  MidiHandle synth = 0, port = 0;
  ASSERT_EQ(f.list->Open(synth, 0), MmResult::NoError);
  ASSERT_EQ(f.list->Open(port, 1), MmResult::NoError);
  // Asserted, since the next line dereferences the pointer.
  ASSERT_NE(f.list->Sounding(synth), nullptr);
  EXPECT_EQ(f.list->Sounding(synth)->At(5, 8).preset, "Detuned EP 1");
  EXPECT_EQ(f.list->Sounding(port), nullptr) << "a system port cannot tell";
  f.list->Close(synth);
  EXPECT_EQ(f.list->Sounding(synth), nullptr) << "closed";
}

TEST(DeviceList, FailedOpenGivesTheDriversCodeAndNoHandle) {
  Fixture f({"Built-in"}, {"Port A"});
  // The 0 is the second driver's own number for the device the list calls 1.
  f.system->ScriptOpen(0, {MmResult::Allocated});
  // Starts at a value other than 0, so that the check below proves the failed open cleared it.
  MidiHandle handle = 7;
  EXPECT_EQ(f.list->Open(handle, 1), MmResult::Allocated);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(f.list->Open(handle, 2), MmResult::BadDeviceId);
}

TEST(DeviceList, HoldsAtMost129Devices) {
  std::vector<std::string> ports;
  for (int i = 0; i < 200; ++i) ports.push_back("Port " + std::to_string(i));
  // Of 201 devices the first 129 stay: the built-in one and Port 0 to Port 127. The last valid
  // number is 128, so opening 129 is refused.
  Fixture f({"Built-in"}, ports);
  const std::vector<std::string> names = f.Names();
  ASSERT_EQ(names.size(), 129u);
  EXPECT_EQ(names.front(), "Built-in");
  EXPECT_EQ(names.back(), "Port 127");
  MidiHandle handle = 0;
  EXPECT_EQ(f.list->Open(handle, 129), MmResult::BadDeviceId);
}

TEST(DeviceList, WithoutAnySystemMidiOnlyTheBuiltInSynthIsListedWithOneLinePerMissingApi) {
  setenv("JACK_DEFAULT_SERVER", "tonewell-no-such-server", 1);
  ::testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  // The systems are reached when the list is first read.
  const std::uint32_t count = list->GetNumDevs();
  const auto took = std::chrono::steady_clock::now() - start;
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(took, std::chrono::seconds(2));
  ASSERT_EQ(count, 1u) << "this machine has no ALSA sequencer";
  std::string name;
  EXPECT_EQ(list->GetDevCaps(0, name), MmResult::NoError);
  EXPECT_EQ(name, SynthDriver::kName);
  std::istringstream lines(console);
  std::vector<std::string> printed;
  for (std::string line; std::getline(lines, line);) printed.push_back(line);
  // An exact match: the ALSA line comes before the JACK line, and any further output on stderr
  // fails the test.
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "Tonewell: no ALSA sequencer; its MIDI ports are not listed",
                         "Tonewell: no JACK server running; its MIDI ports are not listed"}));
}

// No PulseAudio, an ALSA without devices, no JACK server.
void NoAudioOutput() {
  // The final 1 replaces a value already set. Nothing here restores the old values, so they last
  // for the rest of the process.
  setenv("PULSE_SERVER", "unix:/nonexistent/tonewell-pulse", 1);
  setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  setenv("JACK_DEFAULT_SERVER", "tonewell-no-such-server", 1);
}

// libjack overruns its buffers on a server name longer than it takes and aborts the program.
// Run apart, so that such an abort fails this test alone; what the console said of JACK is
// passed on as the run's only words.
TEST(SystemPorts, AJackServerNameTooLongForJackLeavesJackOutWithOneLineAndTheRestWorks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, where a failed expectation would not reach this test; the
  // three results travel in the exit code instead.
  EXPECT_EXIT(
      {
        NoAudioOutput();
        setenv("JACK_DEFAULT_SERVER", std::string(300, 'x').c_str(), 1);
        ::testing::internal::CaptureStderr();
        const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
        const bool onlyTheSynth = list->GetNumDevs() == 1;
        SystemMidiInput input;
        const bool noInputs = input.InputNames().empty() && !input.Open("TonewellKeys:out");
        // The synthesizer's audio goes through JACK only when nothing else answers.
        MidiHandle handle = 0;
        const bool synthFailed = list->Open(handle, 0) == MmResult::NoDriver;
        list->Rescan();
        std::istringstream console(::testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(console, line);) {
          // Lines about other systems are dropped because the pattern below is anchored at both
          // ends. Repeats are kept, so a second JACK line, say from the rescan, fails the match.
          if (line.find("JACK") != std::string::npos) std::fprintf(stderr, "%s\n", line.c_str());
        }
        std::fflush(stderr);
        std::_Exit(onlyTheSynth && noInputs && synthFailed ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^Tonewell: JACK_DEFAULT_SERVER is 300 bytes long, more than JACK takes \\(255\\); "
      "JACK is not used\n$");
}

TEST(SynthDriver, NoAudioOutputFailsTheOpenWithNoDriverAndSaysWhatToStart) {
  NoAudioOutput();
  SynthDriver synth("");
  MidiHandle handle = 5;
  EXPECT_EQ(synth.Open(handle, 0), MmResult::NoDriver);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(synth.ShortMsg(handle, 0x403C90), MmResult::InvalidHandle);
  EXPECT_EQ(synth.OpenNote(), SynthDriver::kNoAudioOutput);
}

TEST(SynthDriver, SoundfontNamedInTheSettingsThatCannotBeLoadedIsNamedBesideTheMissingOutput) {
  NoAudioOutput();
  const std::string garbage = ::testing::TempDir() + "tonewell-not-a-soundfont.sf2";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // driver reads it.
  std::ofstream(garbage) << "not a soundfont";
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/Tonewell.sf2", "サウンドフォント /nonexistent/Tonewell.sf2 が見つかりません。"},
      {garbage, "サウンドフォント " + garbage + " を読み込めません。"},
  };
  for (const auto& [path, line] : cases) {
    SynthDriver synth(path);
    MidiHandle handle = 0;
    EXPECT_EQ(synth.Open(handle, 0), MmResult::NoDriver) << path;
    // The note about the output comes first, then on a new line the soundfont's problem and the
    // fallback. The open itself fails for want of an output in both cases.
    EXPECT_EQ(synth.OpenNote(), std::string(SynthDriver::kNoAudioOutput) + "\n" + line +
                                    "FluidR3 のサウンドフォントで鳴らします。");
  }
}

TEST(SynthDriver, DeviceListPassesTheNoteOfTheDriverItsLastOpenWentTo) {
  NoAudioOutput();
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  MidiHandle handle = 0;
  EXPECT_EQ(list->Open(handle, 0), MmResult::NoDriver);
  EXPECT_EQ(list->OpenNote(), SynthDriver::kNoAudioOutput);
  // No driver has device 5, so the note must become empty instead of repeating the synthesizer's
  // from the open before.
  EXPECT_EQ(list->Open(handle, 5), MmResult::BadDeviceId);
  EXPECT_EQ(list->OpenNote(), "");
}

}  // namespace
}  // namespace tonewell::testing
