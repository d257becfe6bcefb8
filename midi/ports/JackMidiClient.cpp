#include "midi/ports/JackMidiClient.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <time.h>

#include <cerrno>

#include "midi/JackServerName.h"
#include "midi/PortNames.h"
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

}  // namespace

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
  if (jack_set_process_callback(client->client_, &JackMidiClient::OnCycle, client.get()) != 0) {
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
  client->cycles_.fetch_add(1, std::memory_order_relaxed);
  if (client->waiting_.exchange(false)) sem_post(&client->cycleEnded_);
  return 0;
}

void JackMidiClient::Serve(Output& output, std::uint32_t frames) {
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
  }
  if (state == State::Closing && (lost || jack_ringbuffer_read_space(output.ring) == 0)) {
    output.state.store(State::Drained, std::memory_order_release);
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
  if (!active_) {
    if (jack_activate(client_) != 0) return fail(MmResult::Error);
    active_ = true;
  }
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
  result = MmResult::NoError;
  return index;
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
