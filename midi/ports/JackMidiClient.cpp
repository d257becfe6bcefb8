#include "midi/ports/JackMidiClient.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <time.h>

#include <cerrno>
#include <future>
#include <mutex>

#include "midi/JackServerName.h"
#include "midi/InputReading.h"
#include "midi/PortNames.h"
#include "midi/ShortMessage.h"
#include "midi/ports/JackLog.h"

namespace tonewell {
namespace {

using Clock = std::chrono::steady_clock;

// Each message goes into the ring as its length, then its bytes.
using Length = std::uint32_t;
constexpr std::size_t kRingBytes = 16384;
// How long a send waits for room once the ring is full, and how long a close waits beyond
// its two periods, before they give up on a server that takes nothing.
constexpr auto kStallWait = std::chrono::milliseconds(100);

constexpr const char* kInputPortName = "MIDI in";
// Room a routed note needs in the output's buffer: its settings, itself, and each event's
// header, with some to spare.
constexpr std::size_t kRoutedNoteBytes = (std::tuple_size_v<NoteSettings> + 1) * 16;

void Write(void* buffer, jack_nframes_t frame, const ShortMessage& m) {
  const std::array<std::uint8_t, 3> bytes = UnpackShort(PackShort(m.status, m.data1, m.data2));
  jack_midi_event_write(buffer, frame, bytes.data(), ShortLength(bytes[0]));
}

std::string OutputPortName(int output) {
  return output == 0 ? "out" : "out " + std::to_string(output + 1);
}

// Moves whole messages from the ring into the period's buffer, all at its first frame, until
// the ring is empty or the buffer is full; what does not fit waits for the next period.
void Drain(jack_ringbuffer_t* ring, void* buffer) {
  Length size = 0;
  // The length is written before the bytes: a message counts once all of it is there.
  while (jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&size), sizeof size) == sizeof size &&
         jack_ringbuffer_read_space(ring) >= sizeof size + size) {
    jack_midi_data_t* room = jack_midi_event_reserve(buffer, 0, size);
    if (room == nullptr && jack_midi_get_event_count(buffer) > 0) return;
    jack_ringbuffer_read_advance(ring, sizeof size);
    // A message larger than an empty buffer holds could never go: it is dropped.
    if (room == nullptr) {
      jack_ringbuffer_read_advance(ring, size);
    } else {
      jack_ringbuffer_read(ring, reinterpret_cast<char*>(room), size);
    }
  }
}

// The connection ConnectAhead began, with the client it made, held until Shared takes it.
// Both are called on the user interface's thread.
std::future<std::shared_ptr<JackMidiClient>>& Ahead() {
  static std::future<std::shared_ptr<JackMidiClient>> ahead;
  return ahead;
}

}  // namespace

void JackMidiClient::ConnectAhead() {
  if (!Ahead().valid()) Ahead() = std::async(std::launch::async, &JackMidiClient::Current);
}

std::shared_ptr<JackMidiClient> JackMidiClient::Shared() {
  // Until it is handed on here, the client connected ahead is held by the future alone. One
  // whose server has gone meanwhile is let go of before connecting again.
  if (Ahead().valid()) {
    std::shared_ptr<JackMidiClient> ahead = Ahead().get();
    if (ahead != nullptr && ahead->Alive()) return ahead;
  }
  return Current();
}

std::shared_ptr<JackMidiClient> JackMidiClient::Current() {
  static std::mutex mutex;
  static std::weak_ptr<JackMidiClient> current;
  std::lock_guard lock(mutex);
  std::shared_ptr<JackMidiClient> client = current.lock();
  if (client == nullptr || !client->Alive()) {
    // libjack connects no new client to a server that came back while a client of the old
    // one is still around: one that is still held elsewhere is let go of there.
    client = Connect();
    current = client;
  }
  return client;
}

std::unique_ptr<JackMidiClient> JackMidiClient::Connect() {
  if (!JackServerNameUsable()) return nullptr;
  QuietJackLog();
  std::unique_ptr<JackMidiClient> client(new JackMidiClient);
  sem_init(&client->cycleEnded_, 0, 0);
  jack_status_t status{};
  client->client_ = jack_client_open(kJackMidiClientName, JackNoStartServer, &status);
  if (client->client_ == nullptr) return nullptr;
  jack_on_info_shutdown(
      client->client_,
      [](jack_status_t, const char*, void* self) {
        auto* c = static_cast<JackMidiClient*>(self);
        c->alive_.store(false);
        sem_post(&c->cycleEnded_);
      },
      client.get());
  client->input_ = jack_port_register(client->client_, kInputPortName, JACK_DEFAULT_MIDI_TYPE,
                                      JackPortIsInput, 0);
  if (client->input_ == nullptr ||
      jack_set_process_callback(client->client_, &JackMidiClient::OnCycle, client.get()) != 0) {
    return nullptr;
  }
  return client;
}

JackMidiClient::~JackMidiClient() {
  // A client of a server that has gone is left as it is: once any client has failed to open
  // since, libjack has freed it itself, and closing it would free it twice.
  if (client_ != nullptr && alive_.load()) {
    if (active_) jack_deactivate(client_);
    jack_client_close(client_);
  }
  for (Output& output : outputs_) {
    if (output.ring != nullptr) jack_ringbuffer_free(output.ring);
  }
  sem_destroy(&cycleEnded_);
}

std::vector<std::string> JackMidiClient::InputPorts() const {
  std::vector<std::string> names;
  const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
  for (const char** p = ports; p != nullptr && *p != nullptr; ++p) names.emplace_back(*p);
  jack_free(ports);
  return names;
}

int JackMidiClient::OnCycle(std::uint32_t frames, void* self) {
  auto* client = static_cast<JackMidiClient*>(self);
  for (Output& output : client->outputs_) client->Serve(output, frames);
  client->ServeInput(frames);
  client->cycles_.fetch_add(1, std::memory_order_relaxed);
  if (client->waiting_.exchange(false)) sem_post(&client->cycleEnded_);
  return 0;
}

void JackMidiClient::Serve(Output& output, std::uint32_t frames) {
  output.buffer = nullptr;
  const State state = output.state.load(std::memory_order_acquire);
  if (state == State::Free || state == State::Idle) return;
  // An output port's buffer keeps what it held until it is cleared: every period, even one
  // with nothing to send, or the destination would get the last messages again.
  void* buffer = jack_port_get_buffer(output.port, frames);
  jack_midi_clear_buffer(buffer);
  if (state == State::Drained) {
    output.state.store(State::Idle, std::memory_order_release);
    return;
  }
  // The connection was in effect when the output opened: without it the destination has
  // gone, or someone took the connection away. The output stays lost: only opening it
  // again makes a fresh start, and the ring is not read again once it was emptied, so a
  // message half written meanwhile never counts.
  const bool lost = output.lost.load() || jack_port_connected(output.port) == 0;
  output.lost.store(lost);
  if (lost) {
    // Nothing will take them: the sends that follow are refused, and a close need not wait.
    jack_ringbuffer_read_advance(output.ring, jack_ringbuffer_read_space(output.ring));
  } else {
    Drain(output.ring, buffer);
    if (state == State::Open) output.buffer = buffer;
  }
  if (state == State::Closing && (lost || jack_ringbuffer_read_space(output.ring) == 0)) {
    output.state.store(State::Drained, std::memory_order_release);
  }
}

void JackMidiClient::ServeInput(std::uint32_t frames) {
  InputSink* sink = sink_.load(std::memory_order_acquire);
  if (sink == nullptr) return;
  void* in = jack_port_get_buffer(input_, frames);
  // The output's buffer holds what the window handed over before this period, at its first
  // frame: the input's messages follow at their own frames.
  const int to = routeTo_.load(std::memory_order_acquire);
  void* out = to >= 0 ? outputs_[static_cast<std::size_t>(to)].buffer : nullptr;
  InputRouter* router = out != nullptr ? sink->Router() : nullptr;
  const std::uint32_t count = jack_midi_get_event_count(in);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, in, i) != 0) continue;
    InputMessage m;
    const InputReading reading = ReadInputMessage(event.buffer, event.size, m);
    if (reading == InputReading::NotPlayed) continue;
    if (reading == InputReading::Unreadable) {
      sink->CountUnreadable();
      continue;
    }
    // Otherwise the window plays it (and sends it in a later period), or, with its queue
    // full, it is dropped.
    if (router == nullptr || !sink->CanRoute() ||
        jack_midi_max_event_size(out) < kRoutedNoteBytes) {
      sink->Deliver(m);
      continue;
    }
    const InputRouter::Route route = router->Take(m);
    if (route.kind == InputRouter::Route::Kind::Dropped) continue;
    if (route.withSettings) {
      for (const ShortMessage& setting : router->Settings()) Write(out, event.time, setting);
    }
    Write(out, event.time, route.message);
    const ShortMessage& went = route.message;
    InputMessage sent;
    sent.bytes = UnpackShort(PackShort(went.status, went.data1, went.data2));
    sent.size = 3;
    sent.routed = true;
    sent.withSettings = route.withSettings;
    sink->Deliver(sent);
  }
}

template <typename Done>
bool JackMidiClient::WaitFor(Done done, Clock::time_point deadline) {
  for (;;) {
    waiting_.store(true);
    if (done()) return true;
    if (!alive_.load() || Clock::now() >= deadline) return false;
    // sem_clockwait takes the steady clock's own time, so a change of the wall clock does not
    // stretch the wait.
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const timespec until{static_cast<time_t>(seconds.count()),
                         static_cast<long>(std::chrono::nanoseconds(since - seconds).count())};
    while (sem_clockwait(&cycleEnded_, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR) {
    }
  }
}

Clock::duration JackMidiClient::Periods(int count) const {
  const double rate = jack_get_sample_rate(client_);
  const double seconds = rate > 0 ? count * jack_get_buffer_size(client_) / rate : 0.0;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int JackMidiClient::OpenOutput(const std::string& destination, MmResult& result) {
  ReleaseAbandoned();
  // A server that went away meanwhile explains any refusal.
  const auto fail = [&](MmResult reason) {
    result = alive_.load() ? reason : MmResult::NoDriver;
    return -1;
  };
  if (!alive_.load()) return fail(MmResult::NoDriver);
  if (jack_port_by_name(client_, destination.c_str()) == nullptr) {
    return fail(MmResult::BadDeviceId);
  }
  // The client joins the server's periods only once it has a destination: a program that
  // plays the built-in synthesizer is never woken by them.
  if (!Activate()) return fail(MmResult::Error);
  int index = 0;
  while (index < kMaxOutputs && outputs_[index].state.load() != State::Free) ++index;
  if (index == kMaxOutputs) return fail(MmResult::NoMemory);
  Output& output = outputs_[index];
  if (output.ring == nullptr) output.ring = jack_ringbuffer_create(kRingBytes);
  if (output.ring == nullptr) return fail(MmResult::NoMemory);
  output.port = jack_port_register(client_, OutputPortName(index).c_str(), JACK_DEFAULT_MIDI_TYPE,
                                   JackPortIsOutput, 0);
  if (output.port == nullptr) return fail(MmResult::Error);
  // The server applies connections at the start of a period. Until the connection has come
  // into effect, messages would still go where a port of the same number went before, or
  // nowhere. (Asked off the process thread, the call also waits for a pending change.)
  const auto live = [&] { return jack_port_connected_to(output.port, destination.c_str()) > 0; };
  if (jack_connect(client_, jack_port_name(output.port), destination.c_str()) != 0 ||
      !WaitFor(live, Clock::now() + Periods(2) + kStallWait)) {
    jack_port_unregister(client_, output.port);
    output.port = nullptr;
    // The input may have gone between the look-up and the connection.
    const bool gone = jack_port_by_name(client_, destination.c_str()) == nullptr;
    return fail(gone ? MmResult::BadDeviceId : MmResult::Error);
  }
  jack_ringbuffer_reset(output.ring);
  output.lost.store(false);
  output.abandoned = false;
  output.state.store(State::Open, std::memory_order_release);
  routeTo_.store(index, std::memory_order_release);
  result = MmResult::NoError;
  return index;
}

bool JackMidiClient::Activate() {
  if (!active_) active_ = jack_activate(client_) == 0;
  return active_;
}

MmResult JackMidiClient::Send(int index, const std::uint8_t* bytes, std::size_t size) {
  Output& output = outputs_[static_cast<std::size_t>(index)];
  const std::size_t need = sizeof(Length) + size;
  if (need >= kRingBytes) return MmResult::InvalidParam;
  const auto room = [&] {
    return !output.lost.load() && jack_ringbuffer_write_space(output.ring) >= need;
  };
  if (!alive_.load() || output.lost.load()) return MmResult::NotReady;
  if (!room()) {
    // The ring fills only when the server has stopped running the client: one send waits for
    // it, and the sends after it are refused at once until it has run a period again.
    if (stalledAt_ == cycles_.load()) return MmResult::NotReady;
    if (!WaitFor(room, Clock::now() + kStallWait)) {
      stalledAt_ = cycles_.load();
      return MmResult::NotReady;
    }
  }
  const auto length = static_cast<Length>(size);
  jack_ringbuffer_write(output.ring, reinterpret_cast<const char*>(&length), sizeof length);
  jack_ringbuffer_write(output.ring, reinterpret_cast<const char*>(bytes), size);
  return MmResult::NoError;
}

void JackMidiClient::CloseOutput(int index) {
  Output& output = outputs_[static_cast<std::size_t>(index)];
  int routed = index;
  routeTo_.compare_exchange_strong(routed, -1);
  output.state.store(State::Closing, std::memory_order_release);
  if (!alive_.load()) {
    Release(output);
    return;
  }
  // The first frame of the server's latest period as the close is asked for (libjack reads
  // it from the server's shared state, on any thread).
  const jack_nframes_t asked = jack_last_frame_time(client_);
  // One period to pass the messages on, one more to have them read and the buffer emptied.
  const auto deadline = Clock::now() + Periods(2) + kStallWait;
  const bool idle = WaitFor([&] { return output.state.load() == State::Idle; }, deadline);
  // Letting go of the port asks the server, which answers only while it runs. A callback
  // running behind the server still serves the periods the server began before it stalled,
  // so only a period begun since the close was asked for shows that the server runs.
  const bool running =
      idle && WaitFor([&] { return jack_last_frame_time(client_) != asked; }, deadline);
  if (running || !alive_.load()) {
    Release(output);
    return;
  }
  // The server has stalled. Should it run again, the callback still passes on what is left;
  // the port is let go of only once the callback is done with it.
  output.abandoned = true;
}

bool JackMidiClient::OpenInput(const std::string& source, InputSink& sink) {
  CloseInput();
  if (!alive_.load() || !Activate() ||
      jack_connect(client_, source.c_str(), jack_port_name(input_)) != 0) {
    return false;
  }
  inputSource_ = source;
  sink_.store(&sink, std::memory_order_release);
  return true;
}

void JackMidiClient::CloseInput() {
  if (inputSource_.empty()) return;
  sink_.store(nullptr, std::memory_order_release);
  if (alive_.load()) jack_disconnect(client_, inputSource_.c_str(), jack_port_name(input_));
  inputSource_.clear();
  AwaitPeriod();
}

bool JackMidiClient::InputSourcePresent() const {
  bool present = false;
  const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
  for (const char** p = ports; p != nullptr && *p != nullptr && !present; ++p) {
    present = inputSource_ == *p;
  }
  jack_free(ports);
  return present;
}

void JackMidiClient::AwaitPeriod() {
  if (!active_) return;
  // The period running now may have begun before the call; once it has ended, every later
  // one sees what the caller changed.
  const std::uint64_t now = cycles_.load();
  WaitFor([&] { return cycles_.load() > now; }, Clock::now() + Periods(2) + kStallWait);
}

void JackMidiClient::Release(Output& output) {
  if (alive_.load()) jack_port_unregister(client_, output.port);
  output.port = nullptr;
  output.abandoned = false;
  output.state.store(State::Free, std::memory_order_release);
}

void JackMidiClient::ReleaseAbandoned() {
  for (Output& output : outputs_) {
    if (output.abandoned && (output.state.load() == State::Idle || !alive_.load())) {
      Release(output);
    }
  }
}

}  // namespace tonewell
