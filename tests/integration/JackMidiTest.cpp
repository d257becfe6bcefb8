// The system ports and the built-in synthesizer through a real JACK server that each test
// starts for itself.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <signal.h>

#include <algorithm>
#include <map>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JackReceiver.h"
#include "JackServer.h"
#include "RecordingDriver.h"
#include "RecordingView.h"
#include "XrunCount.h"
#include "catalogue/ToneCatalogue.h"
#include "midi/Controllers.h"
#include "midi/DeviceSwitch.h"
#include "midi/GsDataSet.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/PortNames.h"
#include "midi/ShortMessage.h"
#include "midi/ports/DeviceList.h"
#include "midi/ports/JackMidiClient.h"
#include "midi/ports/SystemMidiDriver.h"
#include "synth/SynthDriver.h"

namespace tonewell::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An audio input of a JACK client of the test's own, connected to every audio output of the
// client `source`; it keeps the loudest sample it has heard.
class Listener {
 public:
  explicit Listener(const std::string& source) {
    jack_status_t status{};
    client_ = jack_client_open("TonewellListener", JackNoStartServer, &status);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &Listener::OnCycle, this);
    jack_activate(client_);
    const char** outputs = jack_get_ports(client_, (source + ":").c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                          JackPortIsOutput);
    for (const char** o = outputs; o != nullptr && *o != nullptr; ++o, ++connected_) {
      jack_connect(client_, *o, jack_port_name(port_));
    }
    jack_free(outputs);
  }
  ~Listener() {
    if (client_ != nullptr) jack_client_close(client_);
  }
  int connected() const { return connected_; }
  float Peak() { return peak_.exchange(0.0f); }

 private:
  static int OnCycle(jack_nframes_t frames, void* self) {
    auto* listener = static_cast<Listener*>(self);
    const auto* samples = static_cast<const float*>(jack_port_get_buffer(listener->port_, frames));
    float peak = listener->peak_.load();
    for (jack_nframes_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(samples[i]));
    listener->peak_.store(peak);
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  int connected_ = 0;
  std::atomic<float> peak_{0.0f};
};

// The note-on sequence with the start values, then its note off.
std::vector<std::uint32_t> NoteSequence() {
  std::vector<std::uint32_t> messages;
  for (int controller : {78, 77, 76, 72, 75, 73, 71, 74}) {
    messages.push_back(PackShort(kControlChange, controller, 64));
  }
  for (auto [controller, value] : {std::pair{10, 64}, {1, 0}, {91, 40}, {93, 0}, {32, 4}, {0, 0}}) {
    messages.push_back(PackShort(kControlChange, controller, value));
  }
  messages.push_back(PackShort(kProgramChange, 0, 0));
  messages.push_back(PackShort(kNoteOn, 60, 100));
  messages.push_back(PackShort(kNoteOff, 60, 127));
  return messages;
}

Bytes WireBytes(std::uint32_t packed) {
  Bytes bytes{static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8)};
  if ((packed & 0xF0) != kProgramChange) bytes.push_back(static_cast<std::uint8_t>(packed >> 16));
  return bytes;
}

const ScaleTuning kArabic = BuildScaleTuning(
    {0x3A, 0x6D, 0x3E, 0x34, 0x0D, 0x38, 0x6B, 0x3C, 0x6F, 0x40, 0x36, 0x0F});

MmResult SendLong(MidiDriver& driver, MidiHandle handle, MidiHeader& header, const Bytes& bytes) {
  header.data = bytes.data();
  header.length = static_cast<std::uint32_t>(bytes.size());
  driver.PrepareHeader(handle, header, kMidiHeaderSize);
  return driver.LongMsg(handle, header, kMidiHeaderSize);
}

std::vector<std::string> Names(MidiDriver& driver) {
  std::vector<std::string> names;
  for (std::uint32_t d = 0; d < driver.GetNumDevs(); ++d) {
    std::string name;
    EXPECT_EQ(driver.GetDevCaps(d, name), MmResult::NoError);
    names.push_back(name);
  }
  return names;
}

std::uint32_t DeviceNamed(MidiDriver& driver, const std::string& name) {
  const std::vector<std::string> names = Names(driver);
  const auto found = std::find(names.begin(), names.end(), name);
  EXPECT_NE(found, names.end()) << name << " is not listed";
  return static_cast<std::uint32_t>(found - names.begin());
}

template <JackServer::Scheduling kScheduling>
class JackServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!JackServer::Installed()) {
      GTEST_SKIP() << "jackd is not installed (package jackd2): the JACK tests cannot run";
    }
    ASSERT_TRUE(server.Start()) << server.failure();
  }

  JackServer server{kScheduling};
};
using JackMidi = JackServerTest<JackServer::Scheduling::Normal>;
// A period the server runs late on a busy machine may drop what a client passed on in it,
// whoever the client: tests that count every message ask for a musician's real-time setup.
using JackMidiEveryPeriod = JackServerTest<JackServer::Scheduling::Realtime>;
// A server that has stood still runs the period it was late for and the next one back to
// back. On a busy machine the second at times began before the destination had read the
// first, and what Tonewell had passed on in the first was gone, as its port was cleared for
// the second. Tests of what a stall leaves to pass on ask for a server that waits for its
// clients.
using JackMidiAfterAStall = JackServerTest<JackServer::Scheduling::Synchronous>;

TEST_F(JackMidi, PortReceivesExactlyTheBytesSent) {
  Receiver module("TonewellModule");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, DeviceNamed(*list, module.portName())), MmResult::NoError);
  ASSERT_NE(handle, 0u);

  std::vector<Bytes> expected;
  for (std::uint32_t message : NoteSequence()) {
    EXPECT_EQ(list->ShortMsg(handle, message), MmResult::NoError);
    expected.push_back(WireBytes(message));
  }
  MidiHeader exclusive, tuning;
  const Bytes reset(kGsReset.begin(), kGsReset.end());
  const Bytes scale(kArabic.begin(), kArabic.end());
  EXPECT_EQ(SendLong(*list, handle, exclusive, reset), MmResult::NoError);
  EXPECT_EQ(SendLong(*list, handle, tuning, scale), MmResult::NoError);
  expected.push_back(reset);
  expected.push_back(scale);

  EXPECT_EQ(module.Take(expected.size()), expected);
  EXPECT_EQ(list->Close(handle), MmResult::NoError);
}

// Where two streams of messages part, with what each holds from there on.
std::string Difference(const std::vector<Bytes>& got, const std::vector<Bytes>& expected) {
  const auto [g, e] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  if (g == got.end() && e == expected.end()) return "";
  const auto show = [](auto from, auto end) {
    std::string text;
    for (int i = 0; i < 4 && from != end; ++i, ++from) text += "[" + HexBytes(*from) + "] ";
    return text.empty() ? std::string("nothing ") : text;
  };
  return "from message " + std::to_string(g - got.begin()) + " of " + std::to_string(got.size()) +
         " got " + show(g, got.end()) + "instead of " + show(e, expected.end());
}

// What a port receives while it is the open one in a device switch: the reset of every
// channel, the GS reset and the tuning; then, when the user moves on, the All Sound Off.
std::vector<Bytes> SwitchedToStream(const ScaleTuning& tuning) {
  std::vector<Bytes> stream;
  for (int channel = 0; channel < 16; ++channel) {
    stream.push_back(WireBytes(PackShort(kControlChange + channel, cc::kAllSoundOff, 0)));
  }
  stream.emplace_back(kGsReset.begin(), kGsReset.end());
  stream.emplace_back(tuning.begin(), tuning.end());
  return stream;
}

// The notes a module that received `stream` would still sound: note-ons of each channel and
// note without their note-off, until an All Sound Off of the channel.
int NotesLeftSounding(const std::vector<Bytes>& stream) {
  std::map<std::pair<int, int>, int> sounding;
  for (const Bytes& m : stream) {
    if (m.size() != 3) continue;
    const int kind = m[0] & 0xF0, channel = m[0] & 0x0F;
    if (kind == kNoteOn && m[2] > 0) ++sounding[{channel, m[1]}];
    if ((kind == kNoteOff || (kind == kNoteOn && m[2] == 0)) && sounding[{channel, m[1]}] > 0) {
      --sounding[{channel, m[1]}];
    }
    if (kind == kControlChange && m[1] == cc::kAllSoundOff) {
      for (auto& [key, count] : sounding) {
        if (key.first == channel) count = 0;
      }
    }
  }
  int left = 0;
  for (const auto& entry : sounding) left += entry.second;
  return left;
}

// What two ports received while the open device was switched between them `switches`
// times, a note held across each switch and released after it, beside what each should have
// received, and the messages the switches showed.
struct SwitchRun {
  std::vector<Bytes> got[2];
  std::vector<Bytes> expected[2];
  std::vector<std::string> messages;
  std::string names[2];
  bool Whole() const { return messages.empty() && got[0] == expected[0] && got[1] == expected[1]; }
};

SwitchRun SwitchBackAndForth(int switches) {
  SwitchRun run;
  Receiver first("TonewellModuleA"), second("TonewellModuleB");
  Receiver* receivers[2] = {&first, &second};
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  RecordingDriver waits(0);  // its sleeper records the switch's waits instead of sleeping
  RecordingStatus status;
  RecordingNotifier notifier;
  PlayerState state;
  MidiPort port(*list, waits.sleeper());
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  RecordingView view;
  NoteEngine engine(port, state, catalogue, view, status);
  port.FillDeviceList();
  int positions[2];
  for (int r = 0; r < 2; ++r) {
    run.names[r] = receivers[r]->portName();
    positions[r] = static_cast<int>(DeviceNamed(*list, run.names[r]));
  }
  EXPECT_EQ(port.OpenDevice(port.DeviceNumberAt(positions[0])), MmResult::NoError);

  const Bytes allSoundOff = WireBytes(PackShort(kControlChange + 9, cc::kAllSoundOff, 0));
  const std::vector<std::uint32_t> note = NoteSequence();  // the note-on's 16, its note-off
  for (int i = 0; i < switches; ++i) {
    const int from = i % 2, to = 1 - from;
    // A letter key held down: its note sounds on the open device, and is released after the
    // switch.
    engine.StartNote();
    for (std::size_t m = 0; m + 1 < note.size(); ++m) run.expected[from].push_back(WireBytes(note[m]));
    SwitchDevice(port, engine, positions[to], state, status, notifier);
    engine.StopNote();
    run.expected[from].push_back(allSoundOff);
    run.expected[from].push_back(WireBytes(note.back()));
    for (Bytes& message : SwitchedToStream(port.ScaleTuningMessage)) {
      run.expected[to].push_back(std::move(message));
    }
  }
  run.messages = notifier.messages;
  port.Close();
  for (int r = 0; r < 2; ++r) run.got[r] = receivers[r]->Take(run.expected[r].size());
  return run;
}

TEST_F(JackMidiEveryPeriod, EverySwitchEndsTheHeldNoteAndSilencesTheOldPortBeforeClosingIt) {
  // Each port's stream is the same few messages over and over, so a loss anywhere shows as
  // a shorter stream; the All Sound Offs and the notes left sounding are counted apart. The
  // release after each switch sends nothing to either port. A run in which the server
  // overran a period says nothing about the switch, as JACK drops that period for every
  // client: it is run again, and only a run of whole periods must come through whole.
  const Bytes allSoundOff = WireBytes(PackShort(kControlChange + 9, cc::kAllSoundOff, 0));
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    const XrunCount xruns;
    const SwitchRun run = SwitchBackAndForth(100);
    if (!run.Whole() && xruns.count() > 0 && attempt < kAttempts) continue;
    SCOPED_TRACE("attempt " + std::to_string(attempt) + ", periods overrun: " +
                 std::to_string(xruns.count()));
    EXPECT_TRUE(run.messages.empty());
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(std::count(run.got[r].begin(), run.got[r].end(), allSoundOff),
                std::count(run.expected[r].begin(), run.expected[r].end(), allSoundOff))
          << run.names[r] << " did not get every All Sound Off";
      EXPECT_EQ(NotesLeftSounding(run.got[r]), 0) << run.names[r];
      EXPECT_EQ(Difference(run.got[r], run.expected[r]), "") << run.names[r];
    }
    break;
  }
}

TEST_F(JackMidi, DeviceListShowsTheBuiltInSynthFirstThenTheJackPorts) {
  Receiver first("TonewellModuleA"), second("TonewellModuleB");
  const std::vector<std::string> names = Names(*MakeDeviceList(std::make_unique<SynthDriver>("")));
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], SynthDriver::kName);
  EXPECT_NE(std::find(names.begin() + 1, names.end(), first.portName()), names.end());
  EXPECT_NE(std::find(names.begin() + 1, names.end(), second.portName()), names.end());
  EXPECT_EQ(Names(*MakeDeviceList(std::make_unique<SynthDriver>(""))), names) << "the names must not change between runs";
}

// Whether the server lists a port of Tonewell's MIDI client, looked at for up to five seconds.
bool MidiClientOnServer() {
  const std::string prefix = std::string("^") + kJackMidiClientName + ":";
  for (const auto deadline = Clock::now() + 5s; Clock::now() < deadline;) {
    jack_status_t status{};
    jack_client_t* probe = jack_client_open("TonewellProbe", JackNoStartServer, &status);
    const char** ports = probe != nullptr ? jack_get_ports(probe, prefix.c_str(), nullptr, 0) : nullptr;
    const bool listed = ports != nullptr;
    jack_free(ports);
    if (probe != nullptr) jack_client_close(probe);
    if (listed) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The client connected ahead of start-up's first look is the one the device list takes; one
// whose server went away before that look is let go of, and the list reaches the server that
// runs then.
TEST_F(JackMidi, TheClientConnectedAheadServesTheDeviceListUnlessItsServerWent) {
  for (const bool serverRestarts : {false, true}) {
    JackMidiClient::ConnectAhead();
    ASSERT_TRUE(MidiClientOnServer()) << "restart " << serverRestarts;
    if (serverRestarts) {
      server.Stop(SIGTERM);
      ASSERT_TRUE(server.Start()) << server.failure();
    }
    Receiver module("TonewellModule");
    const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
    MidiHandle handle = 0;
    ASSERT_EQ(list->Open(handle, DeviceNamed(*list, module.portName())), MmResult::NoError)
        << "restart " << serverRestarts;
    EXPECT_EQ(list->ShortMsg(handle, PackShort(kNoteOn, 60, 100)), MmResult::NoError);
    EXPECT_EQ(module.Take(1), std::vector<Bytes>{WireBytes(PackShort(kNoteOn, 60, 100))})
        << "restart " << serverRestarts;
    list->Close(handle);
  }
}

TEST_F(JackMidi, RescanListsPortsMadeSinceAndDropsGoneOnesWhileTheOpenPortKeepsWorking) {
  Receiver first("TonewellModuleA");
  auto gone = std::make_unique<Receiver>("TonewellModuleB");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, DeviceNamed(*list, first.portName())), MmResult::NoError);

  Receiver later("TonewellModuleC");
  const std::string goneName = gone->portName();
  gone.reset();
  const std::vector<std::string> before = Names(*list);
  EXPECT_EQ(std::find(before.begin(), before.end(), later.portName()), before.end())
      << "nothing is read again before the rescan";
  list->Rescan();
  const std::vector<std::string> names = Names(*list);
  EXPECT_EQ(names[0], SynthDriver::kName);
  EXPECT_NE(std::find(names.begin(), names.end(), later.portName()), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), goneName), names.end());

  EXPECT_EQ(list->ShortMsg(handle, PackShort(kNoteOn, 60, 100)), MmResult::NoError);
  EXPECT_EQ(first.Take(1), std::vector<Bytes>{WireBytes(PackShort(kNoteOn, 60, 100))});
  MidiHandle second = 0;
  ASSERT_EQ(list->Open(second, DeviceNamed(*list, later.portName())), MmResult::NoError);
  EXPECT_EQ(list->ShortMsg(second, PackShort(kNoteOn, 62, 90)), MmResult::NoError);
  EXPECT_EQ(later.Take(1), std::vector<Bytes>{WireBytes(PackShort(kNoteOn, 62, 90))});
  list->Close(second);
  list->Close(handle);
}

TEST_F(JackMidi, BuiltInSynthOpensOnceAndSoundsThroughTheServer) {
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, 0), MmResult::NoError);
  MidiHandle second = 99;
  EXPECT_EQ(list->Open(second, 0), MmResult::Allocated);
  EXPECT_EQ(second, 0u);
  // While open, it tells what its soundfonts play: bank 5 has no piano of its own.
  ASSERT_NE(list->Sounding(handle), nullptr);
  EXPECT_FALSE(list->Sounding(handle)->At(1, 0).capitalTone);
  EXPECT_TRUE(list->Sounding(handle)->At(1, 5).capitalTone);

  Listener listener("Tonewell");
  if (listener.connected() == 0) {
    list->Close(handle);
    GTEST_SKIP() << "the synthesizer chose another audio output than JACK";
  }
  std::this_thread::sleep_for(100ms);
  EXPECT_LT(listener.Peak(), 1e-4f) << "silent before the first note";
  for (std::uint32_t message : NoteSequence()) list->ShortMsg(handle, message);
  // The sequence ends with the note off: play the note again and hold it.
  list->ShortMsg(handle, PackShort(kNoteOn, 60, 100));
  std::this_thread::sleep_for(300ms);
  const float held = listener.Peak();
  EXPECT_GT(held, 0.01f);
  EXPECT_EQ(list->Reset(handle), MmResult::NoError);
  // The voices stop at once; what is left is the reverb's tail, dying away.
  std::this_thread::sleep_for(100ms);
  listener.Peak();
  std::this_thread::sleep_for(200ms);
  const float after = listener.Peak();
  EXPECT_LT(after, held / 10.0f) << "held " << held << ", after the reset " << after;
  EXPECT_EQ(list->Close(handle), MmResult::NoError);
  EXPECT_EQ(list->Sounding(handle), nullptr) << "closed";
}

TEST_F(JackMidi, MissingSoundfontOfTheSettingsGivesWayToFluidR3AndTheNoteNamesIt) {
  SynthDriver synth("/nonexistent/Tonewell.sf2");
  MidiHandle handle = 0;
  ASSERT_EQ(synth.Open(handle, 0), MmResult::NoError) << synth.OpenNote();
  EXPECT_EQ(synth.OpenNote(),
            "サウンドフォント /nonexistent/Tonewell.sf2 が見つかりません。"
            "FluidR3 のサウンドフォントで鳴らします。");
  Listener listener("Tonewell");
  if (listener.connected() == 0) {
    synth.Close(handle);
    GTEST_SKIP() << "the synthesizer chose another audio output than JACK";
  }
  synth.ShortMsg(handle, PackShort(kNoteOn, 60, 100));
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(listener.Peak(), 0.01f) << "FluidR3 plays the note";
  synth.Close(handle);
}

// The server quits (SIGTERM) or is killed (SIGKILL) while the port is open.
class JackServerEnds : public JackMidi, public ::testing::WithParamInterface<int> {};

TEST_P(JackServerEnds, SendsFailInBoundedTimeAndPickingAgainWorksOnceItIsBack) {
  auto module = std::make_unique<Receiver>("TonewellModule");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  const std::uint32_t device = DeviceNamed(*list, module->portName());
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, device), MmResult::NoError);
  ASSERT_EQ(list->ShortMsg(handle, PackShort(kNoteOn, 60, 100)), MmResult::NoError);

  module.reset();
  server.Stop(GetParam());
  // Far more than RtMidi's buffer holds: unguarded, one of these would never return.
  const auto start = Clock::now();
  auto slowest = Clock::duration::zero();
  std::vector<MmResult> results;
  for (int i = 0; i < 5000; ++i) {
    const auto before = Clock::now();
    results.push_back(list->ShortMsg(handle, PackShort(kNoteOn, 60, 100)));
    slowest = std::max(slowest, Clock::now() - before);
  }
  MidiHeader tuning;
  const Bytes scale(kArabic.begin(), kArabic.end());
  EXPECT_EQ(SendLong(*list, handle, tuning, scale), MmResult::NotReady);
  EXPECT_LT(Clock::now() - start, 3s);
  EXPECT_LT(slowest, 300ms);
  const auto firstError = std::find(results.begin(), results.end(), MmResult::NotReady);
  ASSERT_NE(firstError, results.end());
  EXPECT_TRUE(std::all_of(firstError, results.end(),
                          [](MmResult r) { return r == MmResult::NotReady; }))
      << "once refused, every later send is refused";
  const auto closing = Clock::now();
  list->Close(handle);
  EXPECT_LT(Clock::now() - closing, 3s);

  // The server comes back under its name: picking the port again opens it.
  ASSERT_TRUE(server.Start()) << server.failure();
  module = std::make_unique<Receiver>("TonewellModule");
  ASSERT_EQ(list->Open(handle, device), MmResult::NoError);
  EXPECT_EQ(list->ShortMsg(handle, PackShort(kNoteOn, 64, 90)), MmResult::NoError);
  EXPECT_EQ(module->Take(1), std::vector<Bytes>{WireBytes(PackShort(kNoteOn, 64, 90))});
  list->Close(handle);
}

INSTANTIATE_TEST_SUITE_P(Signals, JackServerEnds, ::testing::Values(SIGTERM, SIGKILL),
                         [](const auto& p) { return p.param == SIGTERM ? "Quits" : "Killed"; });

TEST_F(JackMidi, SendsToAPortThatWentAwayAreRefused) {
  auto module = std::make_unique<Receiver>("TonewellModule");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, DeviceNamed(*list, module->portName())), MmResult::NoError);
  ASSERT_EQ(list->ShortMsg(handle, PackShort(kNoteOn, 60, 100)), MmResult::NoError);
  module.reset();
  // The loss shows within a few periods; from then on nothing is taken.
  const auto deadline = Clock::now() + 500ms;
  MmResult result = MmResult::NoError;
  while (result == MmResult::NoError && Clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    result = list->ShortMsg(handle, PackShort(kNoteOff, 60, 127));
  }
  EXPECT_EQ(result, MmResult::NotReady);
  MidiHeader tuning;
  EXPECT_EQ(SendLong(*list, handle, tuning, Bytes(kArabic.begin(), kArabic.end())),
            MmResult::NotReady);
  EXPECT_EQ(list->Reset(handle), MmResult::NotReady);
  const auto closing = Clock::now();
  EXPECT_EQ(list->Close(handle), MmResult::NoError);
  EXPECT_LT(Clock::now() - closing, 100ms);
}

TEST_F(JackMidi, ModuleGoneShowsInTheStatusBarAndChoosingItOnceBackRecovers) {
  auto module = std::make_unique<Receiver>("TonewellModule");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  RecordingDriver waits(0);
  MidiPort port(*list, waits.sleeper());
  PlayerState state;
  ToneCatalogue catalogue;
  catalogue.BuildToneCatalogue();
  RecordingView view;
  RecordingStatus status;
  RecordingNotifier notifier;
  NoteEngine engine(port, state, catalogue, view, status);
  port.FillDeviceList();
  ASSERT_EQ(port.OpenDevice(static_cast<std::int32_t>(DeviceNamed(*list, module->portName()))),
            MmResult::NoError);
  engine.StartNote();
  ASSERT_EQ(status.current, "1 音　発音中");

  module.reset();
  // The user plays on; within a few periods the keys say that nothing listens.
  const auto deadline = Clock::now() + 1s;
  while (status.current != "音源が見つかりません" && Clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
    engine.StopNote();
    engine.StartNote();
  }
  EXPECT_EQ(status.current, "音源が見つかりません");
  engine.StopNote();
  EXPECT_EQ(status.current, "音源が見つかりません");

  // The module comes back; the user opens the list, which is read again, and picks it.
  module = std::make_unique<Receiver>("TonewellModule");
  const std::vector<std::string> names = port.RefreshDeviceList();
  const auto entry = std::find(names.begin(), names.end(), module->portName());
  ASSERT_NE(entry, names.end());
  SwitchDevice(port, engine, static_cast<int>(entry - names.begin()), state, status, notifier);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(status.current, "音源変更処理終了");
  engine.StartNote();
  EXPECT_EQ(status.current, "1 音　発音中");
  // The switch's reset of every channel, GS reset and tuning, then the note's 16 messages.
  const std::vector<Bytes> got = module->Take(16 + 2 + 16);
  ASSERT_EQ(got.size(), 16u + 2 + 16);
  EXPECT_EQ(got.back(), WireBytes(PackShort(kNoteOn, 60, 100))) << "the note reaches it";
  port.Close();
}

TEST_F(JackMidiAfterAStall, StalledServerHoldsTheProgramOnlyOnceAndTakesMessagesWhenItRunsAgain) {
  Receiver module("TonewellModule");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, DeviceNamed(*list, module.portName())), MmResult::NoError);

  server.Pause(true);
  // Many more than the output holds: once it is full, one send waits for the server and
  // the others are refused at once. The output may still pass on a few periods the server
  // began before it stopped, each emptying it, so the sends reach several times what it holds.
  const auto start = Clock::now();
  std::size_t taken = 0, refused = 0;
  for (int i = 0; i < 20000 && Clock::now() - start < 2s; ++i) {
    if (list->ShortMsg(handle, PackShort(kNoteOn, 60, 100)) == MmResult::NoError) {
      EXPECT_EQ(refused, 0u) << "a send went through after one was refused";
      ++taken;
    } else {
      ++refused;
    }
  }
  EXPECT_LT(Clock::now() - start, 2s) << taken << " taken, " << refused << " refused";
  EXPECT_GT(refused, 0u) << taken << " taken";
  server.Pause(false);

  // Running again, the server takes new messages and passes them on. (What a stalled server
  // does with the periods it missed is its own affair: the messages of before may come twice.)
  const Bytes noteOff = WireBytes(PackShort(kNoteOff, 60, 127));
  MmResult result = MmResult::NotReady;
  for (const auto until = Clock::now() + 2s; result != MmResult::NoError && Clock::now() < until;) {
    std::this_thread::sleep_for(5ms);
    result = list->ShortMsg(handle, PackShort(kNoteOff, 60, 127));
  }
  ASSERT_EQ(result, MmResult::NoError);
  const std::vector<Bytes> got = module.Take(taken + 1);
  EXPECT_NE(std::find(got.begin(), got.end(), noteOff), got.end());
  EXPECT_EQ(list->Close(handle), MmResult::NoError);
}

TEST_F(JackMidiAfterAStall, CloseDuringAStallReturnsAndWhatWasSentStillArrives) {
  Receiver module("TonewellModule");
  const auto list = MakeDeviceList(std::make_unique<SynthDriver>(""));
  const std::uint32_t device = DeviceNamed(*list, module.portName());
  MidiHandle handle = 0;
  ASSERT_EQ(list->Open(handle, device), MmResult::NoError);
  server.Pause(true);
  const Bytes allSoundOff = WireBytes(PackShort(kControlChange + 9, cc::kAllSoundOff, 0));
  ASSERT_EQ(list->ShortMsg(handle, PackShort(kControlChange + 9, cc::kAllSoundOff, 0)),
            MmResult::NoError);
  const auto closing = Clock::now();
  EXPECT_EQ(list->Close(handle), MmResult::NoError);
  EXPECT_LT(Clock::now() - closing, 1s);
  server.Pause(false);
  EXPECT_EQ(module.Take(1), std::vector<Bytes>{allSoundOff});

  // The output given up during the stall leaves room for the next one.
  ASSERT_EQ(list->Open(handle, device), MmResult::NoError);
  EXPECT_EQ(list->ShortMsg(handle, PackShort(kNoteOn, 64, 90)), MmResult::NoError);
  EXPECT_EQ(module.Take(1), std::vector<Bytes>{WireBytes(PackShort(kNoteOn, 64, 90))});
  EXPECT_EQ(list->Close(handle), MmResult::NoError);
}

TEST_F(JackMidi, PortGoneBetweenListingAndOpeningFailsTheOpen) {
  auto module = std::make_unique<Receiver>("TonewellModule");
  SystemMidiDriver driver;
  const std::uint32_t device = DeviceNamed(driver, module->portName());
  module.reset();
  MidiHandle handle = 99;
  EXPECT_EQ(driver.Open(handle, device), MmResult::BadDeviceId);
  EXPECT_EQ(handle, 0u);
}

TEST_F(JackMidi, ServerGoneBetweenListingAndOpeningFailsTheOpen) {
  auto module = std::make_unique<Receiver>("TonewellModule");
  SystemMidiDriver driver;
  const std::uint32_t device = DeviceNamed(driver, module->portName());
  module.reset();
  server.Stop(SIGTERM);
  MidiHandle handle = 99;
  EXPECT_EQ(driver.Open(handle, device), MmResult::NoDriver);
  EXPECT_EQ(handle, 0u);
}

}  // namespace
}  // namespace tonewell::testing
