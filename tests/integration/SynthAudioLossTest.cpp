// The built-in synthesizer heard through a JACK server that goes away: the status bar says
// that its sound goes nowhere, and once a server of the same name runs again the next note
// opens the audio output anew and is heard there, with no new open of the synthesizer.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JackServer.h"
#include "RecordingDriver.h"
#include "RecordingView.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/NoteEngine.h"
#include "midi/Sleeper.h"
#include "synth/SynthAudioOutput.h"
#include "synth/SynthModule.h"

namespace tonewell::testing {
namespace {

using namespace std::chrono_literals;

// A JACK client of the test's own with an audio input on the synthesizer's left output: the
// loudest sample that came since the last look.
class Listener {
 public:
  Listener() {
    jack_status_t status{};
    client_ = jack_client_open("tonewell-listener", JackNoStartServer, &status);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &Listener::OnCycle, this);
    if (port_ == nullptr || jack_activate(client_) != 0) return;
    const char** ports = jack_get_ports(client_, "^Tonewell:", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    connected_ = ports != nullptr && ports[0] != nullptr &&
                 jack_connect(client_, ports[0], jack_port_name(port_)) == 0;
    jack_free(ports);
  }
  // Never closed: a client of a server that was killed is freed by libjack itself once a
  // client fails to open, and the test leaves it reachable for the leak checker.
  static Listener* Make() {
    static auto* const kept = new std::vector<std::unique_ptr<Listener>>;
    kept->emplace_back(new Listener);
    return kept->back().get();
  }
  bool connected() const { return connected_; }
  // Whether a sample above -40 dBFS comes within two seconds.
  bool Hears() {
    peak_.store(0.0f);
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (peak_.load() > 0.01f) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

 private:
  static int OnCycle(jack_nframes_t frames, void* self) {
    auto* l = static_cast<Listener*>(self);
    const auto* samples = static_cast<const float*>(jack_port_get_buffer(l->port_, frames));
    float peak = l->peak_.load();
    for (jack_nframes_t i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(samples[i]));
    l->peak_.store(peak);
    return 0;
  }
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  bool connected_ = false;
  std::atomic<float> peak_{0.0f};
};

// How the synthesizer comes to open its audio output again: at the next note-on, or when the
// device list is read again as the list opens.
enum class Reopening { NextNote, DeviceList };

class SynthAudioLoss : public ::testing::TestWithParam<Reopening> {};

TEST_P(SynthAudioLoss, AKilledServerIsShownAndAfterItsReturnTheSynthesizerIsHeardThereAgain) {
  if (!JackServer::Installed()) GTEST_SKIP() << "jackd is not installed";
  // No PulseAudio and an ALSA without devices: the synthesizer's sound goes to JACK.
  setenv("PULSE_SERVER", "unix:/nonexistent/tonewell-pulse", 1);
  setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  JackServer server;
  ASSERT_TRUE(server.Start()) << server.failure();
  SynthModuleDriver synth({TONEWELL_SYNTH_MODULE}, "");
  ThreadSleeper sleeper;
  MidiPort port(synth, sleeper);
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError) << port.OpenNote();
  PlayerState state;
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  RecordingView view;
  RecordingStatus status;
  NoteEngine engine{port, state, catalogue, view, status};

  Listener* before = Listener::Make();
  ASSERT_TRUE(before->connected());
  engine.StartNote();
  EXPECT_EQ(status.current, "1 音　発音中");
  EXPECT_TRUE(before->Hears());
  engine.StopNote();

  server.Stop(SIGKILL);
  std::this_thread::sleep_for(SynthAudioOutput::kStoppedAfter + 500ms);
  // The note-on tries the audio systems again and finds none.
  engine.StartNote();
  EXPECT_EQ(status.current, "音声出力が止まりました");
  engine.StopNote();
  EXPECT_EQ(status.current, "音声出力が止まりました");

  ASSERT_TRUE(server.Start()) << server.failure();
  // Past the wait between two attempts, so that the next one is made.
  std::this_thread::sleep_for(SynthAudioOutput::kStoppedAfter + 100ms);
  if (GetParam() == Reopening::DeviceList) {
    port.RefreshDeviceList();
    // Open before any note: the synthesizer's ports are on the new server.
    ASSERT_TRUE(Listener::Make()->connected());
  }
  engine.StartNote();
  EXPECT_EQ(status.current, "1 音　発音中");
  Listener* after = Listener::Make();
  ASSERT_TRUE(after->connected());
  engine.StopNote();
  engine.StartNote();
  EXPECT_TRUE(after->Hears());
  engine.StopNote();
  EXPECT_EQ(status.current, "発音停止中");
  port.Close();
}

INSTANTIATE_TEST_SUITE_P(Reopened, SynthAudioLoss,
                         ::testing::Values(Reopening::NextNote, Reopening::DeviceList),
                         [](const auto& test) {
                           return test.param == Reopening::NextNote ? "AtTheNextNote"
                                                                    : "WhenTheDeviceListIsRead";
                         });

}  // namespace
}  // namespace tonewell::testing
