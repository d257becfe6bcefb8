/*
 * Times the first audible period on a JACK server with two threads beside the caller's. One polls
 * for new output ports and connects them to the input; JACK's own runs Process, which stores a
 * time in heard_. Open comes first, then Listen arms the callback and Heard can be polled. The
 * shared flags and time are atomics, so the callback takes no lock.
 */
#include "FirstSound.h"

#include <cmath>
#include <cstring>

namespace tonewell::bench {
namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(1);

}  // namespace

FirstSound::~FirstSound() {
  // The connector thread uses client_, so it must have ended before the client is closed.
  stop_ = true;
  if (connector_.joinable()) connector_.join();
  if (client_ != nullptr) jack_client_close(client_);
}

bool FirstSound::Open(const std::string& server) {
  jack_status_t status{};
  client_ = jack_client_open("first-sound", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                             &status, server.c_str());
  if (client_ == nullptr) return false;
  input_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  if (input_ == nullptr || jack_set_process_callback(client_, &Process, this) != 0 ||
      jack_activate(client_) != 0) {
    // The client stays open here; the destructor closes it.
    return false;
  }
  connector_ = std::thread([this] {
    while (!stop_) {
      ConnectNewOutputs();
      std::this_thread::sleep_for(kLookEvery);
    }
  });
  return true;
}

void FirstSound::Listen() {
  listening_ = false;
  heard_ = 0;
  listening_ = true;
}

std::optional<FirstSound::Clock::time_point> FirstSound::Heard() const {
  // Read once, so that the test and the conversion use the same value.
  const Clock::rep ticks = heard_;
  if (ticks == 0) return std::nullopt;
  return Clock::time_point(Clock::duration(ticks));
}

int FirstSound::Process(jack_nframes_t frames, void* self) {
  auto* sound = static_cast<FirstSound*>(self);
  if (!sound->listening_ || sound->heard_ != 0) return 0;
  const auto* samples = static_cast<const float*>(jack_port_get_buffer(sound->input_, frames));
  for (jack_nframes_t i = 0; i < frames; ++i) {
    if (std::fabs(samples[i]) >= kAudible) {
      // The time is that of the callback, not of sample i, so the result is only as fine as a
      // period.
      sound->heard_ = Clock::now().time_since_epoch().count();
      break;
    }
  }
  return 0;
}

// Connections are made outside the process callback, where libjack allows them; a port is
// connected within a millisecond or so of its registration, long before a program that has
// just opened its client can play into it.
void FirstSound::ConnectNewOutputs() {
  const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
  if (ports == nullptr) return;
  const char* own = jack_port_name(input_);
  for (const char** port = ports; *port != nullptr; ++port) {
    // Each poll lists every output again, so those already connected are passed over.
    if (std::strncmp(*port, "system:", 7) == 0 || jack_port_connected_to(input_, *port)) continue;
    jack_connect(client_, *port, own);
  }
  jack_free(ports);
}

}  // namespace tonewell::bench
