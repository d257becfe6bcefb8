#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/InputWake.h"

namespace tonewell {

// One message as it came from an input: a channel message or a one- to three-byte system
// message. Longer ones (system exclusive) are not passed on.
struct InputMessage {
  std::array<std::uint8_t, 3> bytes{};
  std::uint8_t size = 0;
  // Sent to the output already, as the router made it, by the input's own thread: the window
  // only shows it.
  bool routed = false;
  // Routed, with the settings of the note before it.
  bool withSettings = false;
};

class InputRouter;

// The system's MIDI inputs, one open at a time. Messages arrive on a thread of the system's
// and wait until the user-interface thread takes them with Next.
class MidiInput {
 public:
  virtual ~MidiInput() = default;

  // The inputs under the names the list shows, read anew from the system.
  virtual std::vector<std::string> InputNames() = 0;
  // Opens the input of that name in place of the open one; false when it is not there or
  // does not open, and then none is open.
  virtual bool Open(const std::string& name) = 0;
  virtual void Close() = 0;
  // Whether the port of the open input is still there.
  virtual bool OpenInputPresent() = 0;
  // The oldest message waiting, if any.
  virtual bool Next(InputMessage& message) = 0;
  // Signalled when messages have come; the user-interface thread clears it before it takes
  // them.
  virtual InputWake& Wake() = 0;

  // Lets the input's own thread take what arrives through `router` and send it to the open
  // output itself, in the period it came in, where the input and the output allow it (two
  // JACK ports of one client); Next then gives those messages marked routed. A message that
  // waits unrouted is never overtaken: routing goes on once Played has been called for each.
  // nullptr stops it, and returns once the input's thread routes nothing more. By default
  // nothing is routed.
  virtual void Route(InputRouter* /*router*/) {}
  // The window has played one of the messages Next gave unrouted.
  virtual void Played() {}
};

}  // namespace tonewell
