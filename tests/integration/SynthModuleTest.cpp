// The built-in synthesizer taken from its module: listed before it is loaded, loaded only by
// a full path, and once loaded the synthesizer itself answers the open. Prepared ahead, as
// the program does once its window is on screen, it answers start-up as it would unprepared,
// and shows nothing outside the program before the open.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JackServer.h"
#include "midi/DeviceStartup.h"
#include "synth/SynthDriver.h"
#include "synth/SynthModule.h"

namespace tonewell::testing {
namespace {

namespace fs = std::filesystem;

// No PulseAudio, an ALSA without devices, no JACK server: the synthesizer's open fails after
// its soundfonts are loaded, with its own note.
void NoAudioOutput() {
  setenv("PULSE_SERVER", "unix:/nonexistent/tonewell-pulse", 1);
  setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  setenv("JACK_DEFAULT_SERVER", "tonewell-no-such-server", 1);
}

TEST(SynthModule, IsListedUnderTheSynthesizersNameWithoutBeingLoaded) {
  SynthModuleDriver synth({"/nonexistent/tonewell-synth.so"}, "");
  std::string name;
  EXPECT_EQ(synth.GetNumDevs(), 1u);
  EXPECT_EQ(synth.GetDevCaps(0, name), MmResult::NoError);
  EXPECT_EQ(name, SynthDriver::kName);
  EXPECT_EQ(synth.GetDevCaps(1, name), MmResult::BadDeviceId);
  EXPECT_EQ(synth.OpenNote(), "");
}

TEST(SynthModule, OneThatCannotBeLoadedFailsTheOpenWithNoDriverAndNamesWhatWasTried) {
  // A file that is no library, and the real module by a relative path, which is never loaded.
  const fs::path garbage = fs::path(::testing::TempDir()) / "tonewell-not-a-module.so";
  std::ofstream(garbage) << "not a library";
  const fs::path relative = fs::relative(TONEWELL_SYNTH_MODULE);
  ASSERT_TRUE(relative.is_relative());
  SynthModuleDriver synth({garbage, relative, "/nonexistent/tonewell-synth.so"}, "");
  MidiHandle handle = 5;
  EXPECT_EQ(synth.Open(handle, 0), MmResult::NoDriver);
  EXPECT_EQ(handle, 0u);
  const std::string note = synth.OpenNote();
  EXPECT_EQ(note.rfind(SynthModuleDriver::kModuleMissing, 0), 0u) << note;
  EXPECT_NE(note.find(garbage.string()), std::string::npos) << note;
  EXPECT_NE(note.find("/nonexistent/tonewell-synth.so"), std::string::npos) << note;
  MidiHeader header;
  EXPECT_EQ(synth.ShortMsg(1, 0x403C90), MmResult::InvalidHandle);
  EXPECT_EQ(synth.PrepareHeader(1, header, kMidiHeaderSize), MmResult::InvalidHandle);
  EXPECT_EQ(synth.LongMsg(1, header, kMidiHeaderSize), MmResult::InvalidHandle);
  EXPECT_EQ(synth.Reset(1), MmResult::InvalidHandle);
  EXPECT_EQ(synth.Close(1), MmResult::InvalidHandle);
  EXPECT_EQ(synth.Sounding(1), nullptr);
}

TEST(SynthModule, TheBuiltModuleAnswersTheOpenAsTheSynthesizerDoes) {
  NoAudioOutput();
  // The first place that holds no module is passed over for the next.
  SynthModuleDriver synth({"/nonexistent/tonewell-synth.so", TONEWELL_SYNTH_MODULE},
                          "/nonexistent/Tonewell.sf2");
  MidiHandle handle = 5;
  EXPECT_EQ(synth.Open(handle, 0), MmResult::NoDriver);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(synth.OpenNote(), std::string(SynthDriver::kNoAudioOutput) +
                                  "\nサウンドフォント /nonexistent/Tonewell.sf2 が見つかりません。"
                                  "FluidR3 のサウンドフォントで鳴らします。");
}

// Start-up as the window sees it, in one log with the waits: stage texts, repaints, the
// device list, the held keys cleared, message boxes.
class StartupLog final : public StartupView, public Notifier, public Sleeper {
 public:
  void SetStatusText(const std::string& text) override { log.push_back(text); }
  void ProcessPendingMessages() override { log.push_back("<processed>"); }
  void ShowDeviceList(const std::vector<std::string>& names, int chosen) override {
    std::string entry = "list";
    for (const std::string& name : names) entry += " " + name;
    log.push_back(entry + " chosen " + std::to_string(chosen));
  }
  void ClearHeldKeys() override { log.push_back("<keys cleared>"); }
  void Notify(const std::string& text) override { log.push_back("box: " + text); }
  // Noted, not waited: the six attempts of a failing open follow each other at once.
  void Sleep(int milliseconds) override { log.push_back("wait " + std::to_string(milliseconds)); }
  std::vector<std::string> log;
};

// The device stages of start-up over the module, prepared ahead or not, as a fresh program
// would run them; what the window saw.
std::vector<std::string> StartOver(const std::vector<fs::path>& modules, const std::string& soundfont,
                                   bool prepared) {
  SynthModuleDriver synth(modules, soundfont);
  if (prepared) synth.PrepareOpen(0);
  StartupLog window;
  MidiPort port(synth, window);
  PlayerState state;
  StartDevice(port, {}, state, window, window);
  port.Close();
  return window.log;
}

bool HasBoxSaying(const std::vector<std::string>& log, const std::string& note) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& entry) {
    return entry.rfind("box: ", 0) == 0 && entry.find(note) != std::string::npos;
  });
}

TEST(PreparedSynthModule, FailsStartUpWithTheSameRetriesAndBoxesAsUnprepared) {
  NoAudioOutput();
  struct Case {
    const char* what;
    std::vector<fs::path> modules;
    std::string soundfont;
    std::string note;  // what the box of the failed open says of the cause
  };
  const Case cases[] = {
      {"no module", {"/nonexistent/tonewell-synth.so"}, "", SynthModuleDriver::kModuleMissing},
      {"no audio output, the named soundfont missing", {TONEWELL_SYNTH_MODULE},
       "/nonexistent/Tonewell.sf2", SynthDriver::kNoAudioOutput},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> unprepared = StartOver(c.modules, c.soundfont, false);
    const std::vector<std::string> prepared = StartOver(c.modules, c.soundfont, true);
    EXPECT_EQ(prepared, unprepared) << c.what;
    EXPECT_TRUE(HasBoxSaying(prepared, c.note)) << c.what;
    // Six attempts, 500 ms apart, before the box; then the stage after it and the reset's wait.
    EXPECT_EQ(std::count(prepared.begin(), prepared.end(), "wait 500"), 5) << c.what;
    EXPECT_EQ(prepared.back(), "wait 100") << c.what;
  }
}

TEST(PreparedSynthModule, GoesAwayUnopenedWhileStillPreparing) {
  for (int i = 0; i < 3; ++i) {
    SynthModuleDriver synth({TONEWELL_SYNTH_MODULE}, "");
    synth.PrepareOpen(0);
  }
  SUCCEED();
}

// The synthesizer's own audio ports on the server, as another JACK client lists them.
std::vector<std::string> SynthPorts() {
  jack_status_t status{};
  jack_client_t* probe = jack_client_open("tonewell-port-probe", JackNoStartServer, &status);
  if (probe == nullptr) return {"<no server>"};
  std::vector<std::string> names;
  const char** ports = jack_get_ports(probe, "^Tonewell:", JACK_DEFAULT_AUDIO_TYPE, 0);
  for (const char** p = ports; p != nullptr && *p != nullptr; ++p) names.emplace_back(*p);
  jack_free(ports);
  jack_client_close(probe);
  return names;
}

TEST(PreparedSynthModule, ShowsNothingOnTheServerUntilTheOpenThenOpensAtOnce) {
  if (!JackServer::Installed()) GTEST_SKIP() << "jackd is not installed";
  NoAudioOutput();
  JackServer server;
  ASSERT_TRUE(server.Start()) << server.failure();
  SynthModuleDriver synth({TONEWELL_SYNTH_MODULE}, "");
  synth.PrepareOpen(0);
  // Time enough for the soundfonts and the effects: still nothing of the synthesizer's.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(SynthPorts(), std::vector<std::string>{});

  StartupLog window;
  MidiPort port(synth, window);
  PlayerState state;
  StartDevice(port, {}, state, window, window);
  EXPECT_EQ(window.log,
            (std::vector<std::string>{"list Tonewell 内蔵シンセサイザー chosen 0", "音源の確保中",
                                      "<processed>", "<keys cleared>", "音源の初期化中",
                                      "<processed>", "wait 100"}));
  EXPECT_EQ(SynthPorts().size(), 2u);
  ASSERT_NE(port.Sounding(), nullptr);
  EXPECT_FALSE(port.Sounding()->At(1, 0).preset.empty());
  // The next open after a close loads anew.
  port.Close();
  EXPECT_EQ(port.OpenDevice(0), MmResult::NoError);
  EXPECT_NE(port.Sounding(), nullptr);
  port.Close();
}

}  // namespace
}  // namespace tonewell::testing
