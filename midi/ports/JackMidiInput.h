#pragma once

#include <jack/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tonewell {

// A JACK MIDI input of Tonewell's own: the client "Tonewell" with the port "MIDI in",
// connected to one source. Each event, as it came, goes to `deliver` on JACK's process
// thread.
//
// The port is registered before the client joins the server's periods and goes only with
// the client. libjack's own thread walks a client's list of ports whenever the server
// recomputes latencies, which it does after any change of the graph, such as a keyboard
// going away, and unregistering a port changes that list unguarded. (RtMidi's JACK input
// unregisters its port while its client runs: closing it for a keyboard that had just gone
// crashed Tonewell now and then.)
class JackMidiInput {
 public:
  using Deliver = void (*)(const std::uint8_t* bytes, std::size_t size, void* context);

  // Empty when no server runs, or the port cannot be made or connected to `source`.
  static std::unique_ptr<JackMidiInput> Open(const std::string& source, Deliver deliver,
                                             void* context);
  ~JackMidiInput();
  JackMidiInput(const JackMidiInput&) = delete;
  JackMidiInput& operator=(const JackMidiInput&) = delete;

  // Whether the source is still among the server's MIDI outputs. A client of a server that
  // has stopped goes on listing its ports: ask Alive first.
  bool SourcePresent() const;
  // False once the server has shut the client out (it quit, was killed or stalled).
  bool Alive() const { return alive_.load(); }

 private:
  JackMidiInput(std::string source, Deliver deliver, void* context);
  static int OnCycle(jack_nframes_t frames, void* self);

  std::string source_;
  Deliver deliver_;
  void* context_;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  std::atomic<bool> alive_{true};
};

}  // namespace tonewell
