#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tonewell::testing {

// A JACK client of the test's own with one MIDI port, "in" or "out"; each period it hands
// the port's buffer to `cycle`, on the server's thread.
//
// The port is registered before the client joins the server's periods and goes only with
// the client. libjack's own thread walks a client's list of ports each time the server
// recomputes latencies, which it does after any change of the graph, and
// jack_port_unregister takes the port out of that list unguarded: a port let go of while
// its client is active (as RtMidi's JACK ports are) now and then crashed that thread.
class JackTestClient {
 public:
  using Cycle = std::function<void(void* buffer, jack_nframes_t frames)>;

  JackTestClient(const std::string& name, JackPortFlags direction, Cycle cycle)
      : cycle_(std::move(cycle)) {
    jack_status_t status{};
    client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (client_ == nullptr) throw std::runtime_error(name + " found no JACK server");
    port_ = jack_port_register(client_, direction == JackPortIsInput ? "in" : "out",
                               JACK_DEFAULT_MIDI_TYPE, direction, 0);
    jack_set_process_callback(client_, &JackTestClient::OnCycle, this);
    if (port_ == nullptr || jack_activate(client_) != 0) {
      jack_client_close(client_);
      throw std::runtime_error(name + ": its JACK port did not come up");
    }
  }
  ~JackTestClient() { jack_client_close(client_); }
  JackTestClient(const JackTestClient&) = delete;
  JackTestClient& operator=(const JackTestClient&) = delete;

  std::string portName() const { return jack_port_name(port_); }
  // The server's frame time at the start of the period being processed; asked in `cycle`.
  jack_nframes_t PeriodStart() const { return jack_last_frame_time(client_); }
  // Whether a connection of the port is in effect: one made takes effect only at the start
  // of a later period.
  bool Connected() const { return jack_port_connected(port_) > 0; }

 private:
  static int OnCycle(jack_nframes_t frames, void* self) {
    auto* client = static_cast<JackTestClient*>(self);
    client->cycle_(jack_port_get_buffer(client->port_, frames), frames);
    return 0;
  }

  Cycle cycle_;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
};

// Every message in an input port's buffer, in the order they came.
template <typename Take>
void ForEachMessage(void* buffer, Take take) {
  const std::uint32_t count = jack_midi_get_event_count(buffer);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, buffer, i) == 0) {
      take(std::vector<std::uint8_t>(event.buffer, event.buffer + event.size));
    }
  }
}

}  // namespace tonewell::testing
