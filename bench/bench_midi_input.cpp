// A MIDI keyboard through Tonewell, beside a bare libjack thru client and a direct
// connection, on one JACK server: one client of the benchmark's own writes each message into
// three ports in the same period, one connected to Tonewell's input, one to the thru client,
// one straight to the client's own third input, and reads them back on three input ports,
// connected to Tonewell's output, to the thru client's and to the third output, on a second
// client that the server runs after all three ways. The time is JACK's own frame time from
// the period that wrote the message to the frame it arrived at: 0 for a way that passes it
// on in the period it came in, a period or more for one that holds it back.
// Tonewell is the real main window on Qt's offscreen platform, its input opened from the
// settings as a saved one is, its event loop waiting as it does when idle.
//
// The server runs with real-time scheduling, as a musician's does. Without it a busy machine
// keeps clients from finishing their period in time, and then the server may start a client
// again before the one it feeds has read what it wrote last, whichever they are: at 64
// frames that lost up to several dozen messages in a thousand. More went on Tonewell's way
// than on the bare one because of where each way's output comes from. The thru client runs
// only after the loop client in each period, so the loop has always read its last output
// before it writes again; Tonewell's output comes from a client with no JACK input, as a
// keyboard's or a sequencer's does, which the server starts each period whether or not the
// loop has read it (a bare thru of two clients with a ring between lost as many). The
// periods the server ran late are counted beside the losses: a loss without one points at
// Tonewell.
#include <benchmark/benchmark.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "JackBench.h"
#include "Percentiles.h"
#include "QtBenchmarkMain.h"
#include "app/widgets/TForm1.h"
#include "tests/support/JackServer.h"
#include "tests/support/XrunCount.h"

namespace tonewell {
namespace {

// The two ways a message goes round.
enum Way { kTonewell, kBare, kDirect, kWays };

constexpr const char* kClientName = "TonewellLatency";
constexpr std::array<const char*, kWays> kToPorts = {"to tonewell", "to thru", "to direct"};
constexpr std::array<const char*, kWays> kFromPorts = {"from tonewell", "from thru",
                                                       "from direct"};

// The benchmark's own clients: one writes the requested message into every output at the
// first frame of the next period, the other notes for each input the frame time the message
// came at. Apart, so that the server runs the writer before every way and the reader after
// it: a way that passes a message on in the period it came in delivers it in that period.
class LoopClient {
 public:
  LoopClient() : clients_(kClientName, kSinkName) {
    if (!clients_.ok()) return;
    for (int w = 0; w < kWays; ++w) {
      to_[w] = jack_port_register(clients_.first(), kToPorts[w], JACK_DEFAULT_MIDI_TYPE,
                                  JackPortIsOutput, 0);
      from_[w] = jack_port_register(clients_.second(), kFromPorts[w], JACK_DEFAULT_MIDI_TYPE,
                                    JackPortIsInput, 0);
    }
    clients_.Activate(&LoopClient::OnWriterCycle, &LoopClient::OnReaderCycle, this);
  }
  ~LoopClient() { clients_.Close(); }
  bool ok() const { return clients_.ok(); }
  jack_client_t* client() const { return clients_.first(); }
  std::string ToPort(int way) const { return std::string(kClientName) + ":" + kToPorts[way]; }
  std::string FromPort(int way) const { return std::string(kSinkName) + ":" + kFromPorts[way]; }
  // Readable once a message has come back; the event loop waits on it.
  int WakeDescriptor() const { return clients_.WakeDescriptor(); }

  // The next period writes these bytes; the arrivals of the last message are forgotten.
  void Send(std::array<jack_midi_data_t, 3> message) {
    for (auto& a : arrived_) a.store(kNone);
    message_ = message;
    pending_.store(true);
  }
  // Frames from the period that wrote the message to its arrival, or kNone so far.
  static constexpr std::int64_t kNone = -1;
  std::int64_t Frames(int way) const {
    const std::int64_t at = arrived_[way].load();
    return at == kNone ? kNone : at - sentAt_.load();
  }

 private:
  static constexpr const char* kSinkName = "TonewellLatencyEnd";

  static int OnWriterCycle(jack_nframes_t frames, void* self) {
    auto* c = static_cast<LoopClient*>(self);
    const bool send = c->pending_.exchange(false);
    if (send) c->sentAt_.store(jack_last_frame_time(c->clients_.first()));
    for (int w = 0; w < kWays; ++w) {
      void* out = jack_port_get_buffer(c->to_[w], frames);
      jack_midi_clear_buffer(out);
      if (send) jack_midi_event_write(out, 0, c->message_.data(), c->message_.size());
    }
    return 0;
  }

  static int OnReaderCycle(jack_nframes_t frames, void* self) {
    auto* c = static_cast<LoopClient*>(self);
    const jack_nframes_t start = jack_last_frame_time(c->clients_.second());
    for (int w = 0; w < kWays; ++w) {
      void* in = jack_port_get_buffer(c->from_[w], frames);
      const jack_nframes_t count = jack_midi_get_event_count(in);
      for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, in, i) != 0 || event.size != 3) continue;
        // Tonewell sends its settings before the first note; only the message itself counts.
        if (event.buffer[0] != c->message_[0] || event.buffer[1] != c->message_[1]) continue;
        if (c->arrived_[w].load() != kNone) continue;
        c->arrived_[w].store(static_cast<std::int64_t>(start) + event.time);
        c->clients_.Wake();
      }
    }
    return 0;
  }

  bench::ClientPair clients_;
  std::array<jack_port_t*, kWays> to_{};
  std::array<jack_port_t*, kWays> from_{};
  std::array<jack_midi_data_t, 3> message_{};
  std::atomic<bool> pending_{false};
  std::atomic<std::int64_t> sentAt_{0};
  std::array<std::atomic<std::int64_t>, kWays> arrived_{};
};

// The least a MIDI thru can be: every event of a period copied from its input to its output
// in that same period.
class ThruClient {
 public:
  ThruClient() {
    jack_status_t status{};
    client_ = jack_client_open("TonewellThru", JackNoStartServer, &status);
    if (client_ == nullptr) return;
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &ThruClient::OnCycle, this);
    if (jack_activate(client_) != 0) {
      jack_client_close(client_);
      client_ = nullptr;
    }
  }
  ~ThruClient() {
    if (client_ != nullptr) jack_client_close(client_);
  }
  bool ok() const { return client_ != nullptr; }

 private:
  static int OnCycle(jack_nframes_t frames, void* self) {
    auto* c = static_cast<ThruClient*>(self);
    void* in = jack_port_get_buffer(c->in_, frames);
    void* out = jack_port_get_buffer(c->out_, frames);
    jack_midi_clear_buffer(out);
    const jack_nframes_t count = jack_midi_get_event_count(in);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, in, i) == 0) {
        jack_midi_event_write(out, event.time, event.buffer, event.size);
      }
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  jack_port_t* out_ = nullptr;
};

// The server's period, in frames at 48 kHz, is the argument.
void BM_KeyboardThroughTonewellBesideABareThru(benchmark::State& state) {
  testing::JackServer server(testing::JackServer::Scheduling::Realtime,
                             static_cast<int>(state.range(0)));
  if (!server.Start()) {
    state.SkipWithError(server.failure().c_str());
    return;
  }
  LoopClient loop;
  ThruClient thru;
  testing::XrunCount xruns;
  if (!loop.ok() || !thru.ok()) {
    state.SkipWithError("the benchmark's own JACK clients did not start");
    return;
  }
  jack_connect(loop.client(), loop.ToPort(kBare).c_str(), "TonewellThru:in");
  jack_connect(loop.client(), "TonewellThru:out", loop.FromPort(kBare).c_str());
  jack_connect(loop.client(), loop.ToPort(kDirect).c_str(), loop.FromPort(kDirect).c_str());

  // Tonewell plays from the loop client's first output to its first input, both saved as
  // the user would have left them.
  bench::SavedWindow window(loop.FromPort(kTonewell), loop.ToPort(kTonewell));
  TForm1& form = window.form();
  if (form.inputPlayer().InputName() != loop.ToPort(kTonewell)) {
    state.SkipWithError("Tonewell did not open the benchmark's keyboard as its input");
    return;
  }

  // The event loop sleeps until something wakes it, as it does between key presses.
  QSocketNotifier arrivals(loop.WakeDescriptor(), QSocketNotifier::Read);
  QObject::connect(&arrivals, &QSocketNotifier::activated, [&] {
    std::uint64_t count = 0;
    (void)!read(loop.WakeDescriptor(), &count, sizeof count);
  });
  const double msPerFrame = 1000.0 / jack_get_sample_rate(loop.client());
  const auto arrived = [&] {
    for (int w = 0; w < kWays; ++w) {
      if (loop.Frames(w) == LoopClient::kNone) return false;
    }
    return true;
  };

  bool late = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setInterval(1000);
  QObject::connect(&deadline, &QTimer::timeout, [&] { late = true; });

  // Sends the message and lets the window play until it has come back every way or a
  // second has passed; whether it came back.
  const auto goRound = [&](std::array<jack_midi_data_t, 3> message) {
    loop.Send(message);
    late = false;
    deadline.start();
    while (!arrived() && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return arrived();
  };
  // Until the server has taken the new connections into its graph, a message may find
  // none of them; a centred pitch bend, which Tonewell passes on, waits for that.
  for (int i = 0; i < 5 && !goRound({0xE0, 0x00, 0x40}); ++i) {
  }

  std::array<std::vector<double>, kWays> ms;
  std::array<int, kWays> lostBy{};
  std::array<int, kWays> lostWithoutXrunBy{};
  int lost = 0;
  bool noteOn = true;
  const int xrunsBefore = xruns.count();
  for (auto _ : state) {
    const int xrunsSoFar = xruns.count();
    const bool back = goRound({static_cast<jack_midi_data_t>(noteOn ? 0x90 : 0x80), 60, 100});
    // A note-on that did not come back is played again, as a player would press the key
    // again: Tonewell rightly passes on no note-off for a note-on it never heard, which would
    // count one loss twice on its way and not on the bare one.
    if (back || !noteOn) noteOn = !noteOn;
    if (!back) {
      // A period the server ran late can drop a message between any two clients; one lost
      // while every period was on time was lost by whoever carried it.
      const bool noXrun = xruns.count() == xrunsSoFar;
      for (int w = 0; w < kWays; ++w) {
        const int missing = loop.Frames(w) == LoopClient::kNone ? 1 : 0;
        lostBy[w] += missing;
        lostWithoutXrunBy[w] += noXrun ? missing : 0;
      }
      if (++lost > static_cast<int>(state.max_iterations / 10)) {
        state.SkipWithError("a tenth of the messages did not come back within a second");
        break;
      }
      state.SetIterationTime(0);
      continue;
    }
    for (int w = 0; w < kWays; ++w) ms[w].push_back(static_cast<double>(loop.Frames(w)) * msPerFrame);
    state.SetIterationTime(ms[kTonewell].back() / 1000.0);
  }
  const int xrunsDuring = xruns.count() - xrunsBefore;
  form.close();
  if (ms[kTonewell].empty()) return;
  const auto [median, p95] = bench::MedianAndP95(ms[kTonewell]);
  const auto [bareMedian, bareP95] = bench::MedianAndP95(ms[kBare]);
  const auto [directMedian, directP95] = bench::MedianAndP95(ms[kDirect]);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["bare_median_ms"] = bareMedian;
  state.counters["bare_p95_ms"] = bareP95;
  state.counters["direct_median_ms"] = directMedian;
  state.counters["direct_p95_ms"] = directP95;
  state.counters["median_over_bare_ms"] = median - bareMedian;
  const double period = jack_get_buffer_size(loop.client()) * msPerFrame;
  state.counters["period_ms"] = period;
  // How often each way held a message back a period or more, and how often a message did
  // not come back.
  const auto periodLate = [&](const std::vector<double>& v) {
    return static_cast<double>(std::count_if(v.begin(), v.end(), [&](double x) { return x >= period; }));
  };
  state.counters["period_late"] = periodLate(ms[kTonewell]);
  state.counters["bare_period_late"] = periodLate(ms[kBare]);
  state.counters["direct_period_late"] = periodLate(ms[kDirect]);
  state.counters["lost"] = lostBy[kTonewell];
  state.counters["bare_lost"] = lostBy[kBare];
  state.counters["direct_lost"] = lostBy[kDirect];
  state.counters["lost_without_xrun"] = lostWithoutXrunBy[kTonewell];
  state.counters["bare_lost_without_xrun"] = lostWithoutXrunBy[kBare];
  state.counters["xruns"] = xrunsDuring;
}
BENCHMARK(BM_KeyboardThroughTonewellBesideABareThru)
    ->Arg(256)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

}  // namespace
}  // namespace tonewell

TONEWELL_QT_BENCHMARK_MAIN()
