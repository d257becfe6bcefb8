// A MIDI keyboard playing Tonewell's built-in synthesizer, beside a plain FluidSynth that
// reads the same keyboard through its own JACK MIDI driver, on one JACK server that both
// play their sound into. One client of the benchmark's own writes each note-on at the first
// frame of a period into two ports, one connected to Tonewell's input, one to FluidSynth's
// MIDI input; a second one listens to each synthesizer's audio outputs and notes the first
// frame at which the note is heard. The time is JACK's own frame time from the period that
// wrote the note-on to that frame.
//
// The plain FluidSynth takes its MIDI in the same JACK process callback that renders its
// sound, so a note-on sounds in the very period it came in: the floor of what FluidSynth can
// do. Tonewell's synthesizer sounds through FluidSynth's JACK audio driver, a client of its
// own with no MIDI port; the input comes in on Tonewell's own JACK MIDI client and reaches
// FluidSynth through the window's event loop, so it sounds in the first period that driver
// renders after the window has played it.
//
// Both play Tonewell's first tone (its controllers, bank and program, which the plain
// FluidSynth is given directly) on channel 1 from the same soundfonts at velocity 100: a
// piano, whose attack is sharp. A note is heard from its first sample at -90 dBFS, and the
// next note-on goes only after both outputs have been below that for a while, the reverb's
// tail included, so that nothing but the note itself can cross it.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PlainFluidSynth.h"
#include "JackBench.h"
#include "Percentiles.h"
#include "QtBenchmarkMain.h"
#include "app/widgets/TForm1.h"
#include "midi/ShortMessage.h"
#include "synth/SynthDriver.h"
#include "tests/support/JackServer.h"
#include "tests/support/XrunCount.h"

namespace tonewell {
namespace {

// The two synthesizers a note goes to.
enum Way { kTonewell, kPlain, kWays };

constexpr const char* kKeyboardName = "TonewellKeyboard";
constexpr const char* kEarName = "TonewellEar";
constexpr const char* kPlainName = "PlainFluidSynth";
constexpr std::array<const char*, kWays> kToPorts = {"to tonewell", "to plain"};
constexpr std::array<const char*, kWays> kEarPorts = {"tonewell", "plain"};
// The client names whose audio outputs each ear port listens to.
constexpr std::array<const char*, kWays> kSources = {"Tonewell:", "PlainFluidSynth:"};
// -90 dBFS: the level a note is heard from. Low, so that a note crosses it within a few
// frames of its first sample however fast its envelope rises, which differs between the two
// synthesizers (Tonewell's sound controllers act on the envelope); above the reverb's tail
// a second or so after a note has ended.
constexpr float kAudible = 3e-5f;
// How long both outputs stay below it before the next note-on.
constexpr double kQuietMs = 50.0;

// The keyboard and the ear: apart, so that the server runs the keyboard before either
// synthesizer and the ear after both.
class KeyboardAndEar {
 public:
  KeyboardAndEar() : clients_(kKeyboardName, kEarName) {
    if (!clients_.ok()) return;
    for (int w = 0; w < kWays; ++w) {
      to_[w] = jack_port_register(clients_.first(), kToPorts[w], JACK_DEFAULT_MIDI_TYPE,
                                  JackPortIsOutput, 0);
      ear_ports_[w] = jack_port_register(clients_.second(), kEarPorts[w], JACK_DEFAULT_AUDIO_TYPE,
                                         JackPortIsInput, 0);
    }
    clients_.Activate(&KeyboardAndEar::OnKeyboardCycle, &KeyboardAndEar::OnEarCycle, this);
  }
  ~KeyboardAndEar() { clients_.Close(); }
  bool ok() const { return clients_.ok(); }
  jack_client_t* client() const { return clients_.first(); }
  std::string ToPort(int way) const { return std::string(kKeyboardName) + ":" + kToPorts[way]; }
  int WakeDescriptor() const { return clients_.WakeDescriptor(); }

  // Connects every audio output of each synthesizer to its ear port; how many ports each
  // way now has connected.
  std::array<int, kWays> ConnectEars() {
    std::array<int, kWays> connected{};
    const char** ports = jack_get_ports(clients_.second(), nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (ports == nullptr) return connected;
    for (const char** port = ports; *port != nullptr; ++port) {
      for (int w = 0; w < kWays; ++w) {
        if (std::strncmp(*port, kSources[w], std::strlen(kSources[w])) != 0) continue;
        if (!jack_port_connected_to(ear_ports_[w], *port)) {
          jack_connect(clients_.second(), *port, jack_port_name(ear_ports_[w]));
        }
        ++connected[w];
      }
    }
    jack_free(ports);
    return connected;
  }

  // The next period writes these bytes to both synthesizers; the onsets of the last note
  // are forgotten.
  void Send(std::array<jack_midi_data_t, 3> message) {
    for (auto& a : heard_) a.store(kNone);
    message_ = message;
    pending_.store(true);
  }
  static constexpr std::int64_t kNone = -1;
  // Frames from the period that wrote the last note-on to its first audible frame on that
  // way, or kNone so far.
  std::int64_t Frames(int way) const {
    const std::int64_t at = heard_[way].load();
    return at == kNone ? kNone : at - sentAt_.load();
  }
  // Whether both outputs have stayed below the threshold for `frames` frames up to now.
  bool QuietFor(std::int64_t frames) const {
    const std::int64_t now = jack_frame_time(clients_.second());
    for (const auto& loud : lastLoud_) {
      if (now - loud.load() < frames) return false;
    }
    return true;
  }

 private:
  static int OnKeyboardCycle(jack_nframes_t frames, void* self) {
    auto* c = static_cast<KeyboardAndEar*>(self);
    const bool send = c->pending_.exchange(false);
    if (send) {
      c->sentAt_.store(jack_last_frame_time(c->clients_.first()));
      c->armed_.store(true);
    }
    for (int w = 0; w < kWays; ++w) {
      void* out = jack_port_get_buffer(c->to_[w], frames);
      jack_midi_clear_buffer(out);
      if (send) jack_midi_event_write(out, 0, c->message_.data(), c->message_.size());
    }
    return 0;
  }

  static int OnEarCycle(jack_nframes_t frames, void* self) {
    auto* c = static_cast<KeyboardAndEar*>(self);
    const std::int64_t start = jack_last_frame_time(c->clients_.second());
    const bool armed = c->armed_.load();
    const std::int64_t sentAt = c->sentAt_.load();
    for (int w = 0; w < kWays; ++w) {
      const auto* samples = static_cast<const float*>(jack_port_get_buffer(c->ear_ports_[w], frames));
      for (jack_nframes_t i = 0; i < frames; ++i) {
        if (std::fabs(samples[i]) < kAudible) continue;
        const std::int64_t at = start + i;
        c->lastLoud_[w].store(at);
        if (armed && at >= sentAt && c->heard_[w].load() == kNone) {
          c->heard_[w].store(at);
          c->clients_.Wake();
        }
      }
    }
    return 0;
  }

  bench::ClientPair clients_;
  std::array<jack_port_t*, kWays> to_{};
  std::array<jack_port_t*, kWays> ear_ports_{};
  std::array<jack_midi_data_t, 3> message_{};
  std::atomic<bool> pending_{false};
  std::atomic<bool> armed_{false};
  std::atomic<std::int64_t> sentAt_{0};
  std::array<std::atomic<std::int64_t>, kWays> heard_{};
  std::array<std::atomic<std::int64_t>, kWays> lastLoud_{};
};

// FluidSynth as its own program runs it on a JACK server: the JACK audio driver and the
// JACK MIDI driver, which share one client, so that the MIDI of a period is played before
// that period is rendered. The same soundfonts and effects as Tonewell's synthesizer.
class PlainJackFluidSynth {
 public:
  PlainJackFluidSynth() {
    settings_ = bench::NewPlainSettings(48000.0);
    fluid_settings_setstr(settings_, "audio.driver", "jack");
    fluid_settings_setstr(settings_, "audio.jack.id", kPlainName);
    fluid_settings_setint(settings_, "audio.jack.autoconnect", 0);
    fluid_settings_setstr(settings_, "midi.driver", "jack");
    fluid_settings_setstr(settings_, "midi.jack.id", kPlainName);
    synth_ = new_fluid_synth(settings_);
    if (!bench::LoadSystemSoundfonts(synth_)) return;
    audio_ = new_fluid_audio_driver(settings_, synth_);
    if (audio_ != nullptr) midi_ = new_fluid_midi_driver(settings_, &fluid_synth_handle_midi_event, synth_);
  }
  ~PlainJackFluidSynth() {
    if (midi_ != nullptr) delete_fluid_midi_driver(midi_);
    if (audio_ != nullptr) delete_fluid_audio_driver(audio_);
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }
  PlainJackFluidSynth(const PlainJackFluidSynth&) = delete;
  PlainJackFluidSynth& operator=(const PlainJackFluidSynth&) = delete;
  bool ok() const { return midi_ != nullptr; }
  // A controller or program change, straight into the synthesizer.
  void Set(const ShortMessage& m) {
    const int channel = m.status & 0x0F;
    if ((m.status & 0xF0) == kControlChange) fluid_synth_cc(synth_, channel, m.data1, m.data2);
    if ((m.status & 0xF0) == kProgramChange) fluid_synth_program_change(synth_, channel, m.data1);
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_audio_driver_t* audio_ = nullptr;
  fluid_midi_driver_t* midi_ = nullptr;
};

// The plain FluidSynth's MIDI input port, or empty when it has none.
std::string PlainMidiInput(jack_client_t* client) {
  const std::string pattern = std::string("^") + kPlainName + ":";
  const char** ports = jack_get_ports(client, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
  if (ports == nullptr) return {};
  std::string name = ports[0];
  jack_free(ports);
  return name;
}

// The server's period, in frames at 48 kHz, is the argument.
void BM_KeyboardToBuiltInSynthesizerBesidePlainFluidSynth(benchmark::State& state) {
  testing::JackServer server(testing::JackServer::Scheduling::Realtime,
                             static_cast<int>(state.range(0)));
  if (!server.Start()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  KeyboardAndEar loop;
  if (!loop.ok()) {
    state.SkipWithError("the benchmark's own JACK clients did not start");
    return;
  }
  // The plain FluidSynth opens its JACK clients before Tonewell's synthesizer does, so that
  // its MIDI driver joins its own audio client and no other.
  PlainJackFluidSynth plain;
  testing::XrunCount xruns;
  if (!plain.ok()) {
    state.SkipWithError("the plain FluidSynth did not start on the JACK server");
    return;
  }
  const std::string plainInput = PlainMidiInput(loop.client());
  if (plainInput.empty()) {
    state.SkipWithError("the plain FluidSynth has no JACK MIDI input");
    return;
  }
  jack_connect(loop.client(), loop.ToPort(kPlain).c_str(), plainInput.c_str());

  // Tonewell plays the built-in synthesizer from the keyboard's first output, both saved as
  // the user would have left them.
  bench::SavedWindow window(SynthDriver::kName, loop.ToPort(kTonewell));
  TForm1& form = window.form();
  if (form.inputPlayer().InputName() != loop.ToPort(kTonewell)) {
    state.SkipWithError("Tonewell did not open the benchmark's keyboard as its input");
    return;
  }

  // The plain FluidSynth plays the tone of Tonewell's first note, with the same controllers.
  for (const ShortMessage& setting : form.engine().CurrentSettings()) plain.Set(setting);

  QSocketNotifier arrivals(loop.WakeDescriptor(), QSocketNotifier::Read);
  QObject::connect(&arrivals, &QSocketNotifier::activated, [&] {
    std::uint64_t count = 0;
    (void)!read(loop.WakeDescriptor(), &count, sizeof count);
  });
  const double rate = jack_get_sample_rate(loop.client());
  const double msPerFrame = 1000.0 / rate;
  const double periodFrames = jack_get_buffer_size(loop.client());
  bool late = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] { late = true; });
  // Lets the window play, waking it every few milliseconds, until `done` or `ms` have passed.
  QTimer tick;
  tick.setInterval(2);
  const auto playUntil = [&](auto done, int ms) {
    late = false;
    deadline.start(ms);
    while (!done() && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    deadline.stop();
    return done();
  };
  const auto heard = [&] {
    for (int w = 0; w < kWays; ++w) {
      if (loop.Frames(w) == KeyboardAndEar::kNone) return false;
    }
    return true;
  };
  const auto quiet = [&] { return loop.QuietFor(static_cast<std::int64_t>(kQuietMs / msPerFrame)); };
  // Both synthesizers' outputs are found and connected, and a first note lets Tonewell's
  // settings and the graph's new connections settle.
  tick.start();
  const bool connected = playUntil(
      [&] {
        const auto ports = loop.ConnectEars();
        return ports[kTonewell] > 0 && ports[kPlain] > 0;
      },
      5000);
  tick.stop();
  if (!connected) {
    state.SkipWithError("the synthesizers' JACK audio outputs did not appear");
    return;
  }
  for (int i = 0; i < 5; ++i) {
    loop.Send({0x90, 60, 100});
    const bool back = playUntil(heard, 1000);
    loop.Send({0x80, 60, 0});
    tick.start();
    playUntil(quiet, 5000);
    tick.stop();
    if (back) break;
  }

  std::array<std::vector<double>, kWays> frames;
  int lost = 0;
  const int xrunsBefore = xruns.count();
  for (auto _ : state) {
    tick.start();
    const bool silent = playUntil(quiet, 5000);
    tick.stop();
    if (!silent) {
      state.SkipWithError("the synthesizers did not fall silent within 5 s");
      break;
    }
    loop.Send({0x90, 60, 100});
    const bool back = playUntil(heard, 1000);
    if (back) {
      for (int w = 0; w < kWays; ++w) frames[w].push_back(static_cast<double>(loop.Frames(w)));
    }
    loop.Send({0x80, 60, 0});
    if (!back) {
      if (++lost > static_cast<int>(state.max_iterations / 10)) {
        state.SkipWithError("a tenth of the notes were not heard within a second");
        break;
      }
      state.SetIterationTime(0);
      continue;
    }
    state.SetIterationTime(frames[kTonewell].back() / rate);
  }
  const int xrunsDuring = xruns.count() - xrunsBefore;
  form.close();
  if (frames[kTonewell].empty()) return;
  const auto [median, p95] = bench::MedianAndP95(frames[kTonewell]);
  const auto [plainMedian, plainP95] = bench::MedianAndP95(frames[kPlain]);
  state.counters["median_ms"] = median * msPerFrame;
  state.counters["p95_ms"] = p95 * msPerFrame;
  state.counters["median_periods"] = median / periodFrames;
  state.counters["p95_periods"] = p95 / periodFrames;
  state.counters["plain_median_ms"] = plainMedian * msPerFrame;
  state.counters["plain_p95_ms"] = plainP95 * msPerFrame;
  state.counters["plain_median_periods"] = plainMedian / periodFrames;
  state.counters["plain_p95_periods"] = plainP95 / periodFrames;
  state.counters["median_over_plain_ms"] = (median - plainMedian) * msPerFrame;
  state.counters["period_ms"] = periodFrames * msPerFrame;
  state.counters["lost"] = lost;
  state.counters["xruns"] = xrunsDuring;
}
BENCHMARK(BM_KeyboardToBuiltInSynthesizerBesidePlainFluidSynth)
    ->Arg(256)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
}  // namespace tonewell

TONEWELL_QT_BENCHMARK_MAIN()
