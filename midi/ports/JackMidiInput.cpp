/*
 * Connects one JACK MIDI input port to a named source and passes its events to a plain function.
 * Open returns an object only if every step succeeded; from then on OnCycle runs once per period
 * on JACK's thread and calls deliver_ with context_, which must stay valid until the object is
 * destroyed. The shutdown callback clears alive_, which decides whether the destructor closes the
 * client.
 */
#include "midi/ports/JackMidiInput.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <utility>

#include "midi/JackServerName.h"
#include "midi/PortNames.h"
#include "midi/ports/JackLog.h"

namespace tonewell {
namespace {

constexpr const char* kPortName = "MIDI in";

}  // namespace

JackMidiInput::JackMidiInput(std::string source, Deliver deliver, void* context)
    : source_(std::move(source)), deliver_(deliver), context_(context) {}

std::unique_ptr<JackMidiInput> JackMidiInput::Open(const std::string& source, Deliver deliver,
                                                   void* context) {
  if (!JackServerNameUsable()) return nullptr;
  QuietJackLog();
  std::unique_ptr<JackMidiInput> input(new JackMidiInput(source, deliver, context));
  jack_status_t status{};
  input->client_ = jack_client_open(kClientName, JackNoStartServer, &status);
  if (input->client_ == nullptr) return nullptr;
  jack_on_info_shutdown(
      input->client_,
      [](jack_status_t, const char*, void* self) {
        static_cast<JackMidiInput*>(self)->alive_.store(false);
      },
      input.get());
  input->port_ =
      jack_port_register(input->client_, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  // The order matters: the callback must be set before activation, and JACK connects only ports of
  // an active client. A failure at any step destroys `input`, whose destructor closes the client.
  if (input->port_ == nullptr ||
      jack_set_process_callback(input->client_, &JackMidiInput::OnCycle, input.get()) != 0 ||
      jack_activate(input->client_) != 0 ||
      jack_connect(input->client_, source.c_str(), jack_port_name(input->port_)) != 0) {
    return nullptr;
  }
  return input;
}

JackMidiInput::~JackMidiInput() {
  // A client of a server that has gone is left as it is: once any client has failed to open
  // since, libjack has freed it itself, and closing it would free it twice.
  if (client_ != nullptr && alive_.load()) jack_client_close(client_);
}

bool JackMidiInput::SourcePresent() const {
  bool present = false;
  // Null when no port matches; the loop then does not run and the result is false.
  const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
  for (const char** p = ports; p != nullptr && *p != nullptr && !present; ++p) {
    present = source_ == *p;
  }
  jack_free(ports);
  return present;
}

int JackMidiInput::OnCycle(jack_nframes_t frames, void* self) {
  auto* input = static_cast<JackMidiInput*>(self);
  void* buffer = jack_port_get_buffer(input->port_, frames);
  const std::uint32_t count = jack_midi_get_event_count(buffer);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, buffer, i) == 0) {
      // The bytes lie in the port's buffer, valid only during this period, so deliver_ must copy
      // what it keeps.
      input->deliver_(event.buffer, event.size, input->context_);
    }
  }
  return 0;
}

}  // namespace tonewell
