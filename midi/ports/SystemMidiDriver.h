#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "midi/MidiDriver.h"
#include "midi/ports/JackMidiClient.h"

namespace tonewell {

// The system's MIDI outputs: ALSA sequencer ports (and other platforms' MIDI systems)
// through RtMidi, then the MIDI inputs of JACK clients through Tonewell's own JACK client,
// each without Tonewell's own ports.
// The list is taken when the driver is made and again at each Rescan; a system that is
// missing at the first listing (no ALSA sequencer, no JACK server) is left out with one
// line on the console.
//
// Results: Open gives BadDeviceId when the listed port is gone, NoDriver when its system no
// longer answers (the JACK server has stopped) and Error when the system refuses the port;
// JACK sends give NotReady once the port or its server is gone, within a bounded time.
// Closing a JACK output returns once what was sent to it has reached the port.
class SystemMidiDriver final : public MidiDriver {
 public:
  SystemMidiDriver();
  ~SystemMidiDriver() override;

  void Rescan() override;
  std::uint32_t GetNumDevs() override;
  [[nodiscard]] MmResult GetDevCaps(std::uint32_t device, std::string& name) override;
  [[nodiscard]] MmResult Open(MidiHandle& handle, std::uint32_t device) override;
  MmResult Close(MidiHandle handle) override;
  MmResult Reset(MidiHandle handle) override;
  MmResult ShortMsg(MidiHandle handle, std::uint32_t message) override;
  MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) override;
  // A JACK output whose destination or server has gone.
  bool Gone(MidiHandle handle) const override;

 private:
  // A port as listed: the `occurrence`-th port of `api` whose stable name is `stableName`.
  struct Port {
    RtMidi::Api api;
    std::string stableName;
    int occurrence;
    std::string shownName;
  };
  struct Output;

  void ListPorts(bool reportMissing);
  // Listed at the first look: reaching the systems waits until start-up asks for the
  // devices, with the window already on screen (the program connects the JACK client ahead,
  // while the window is shown: JackMidiClient::ConnectAhead).
  const std::vector<Port>& Ports();
  std::unique_ptr<RtMidiOut> MakeOutput(RtMidi::Api api, bool& failed);
  bool Reachable(RtMidi::Api api);
  // The ports' stable names: JACK's from the client, the others' from `out`.
  std::vector<std::string> StableNames(RtMidiOut* out, RtMidi::Api api);
  Output* Find(MidiHandle handle);
  MmResult Send(Output& output, const std::uint8_t* bytes, std::size_t size);

  std::vector<Port> ports_;
  bool listed_ = false;
  std::map<MidiHandle, std::unique_ptr<Output>> outputs_;
  MidiHandle nextHandle_ = 1;
  // The client of the latest JACK connection; each output keeps the one it was opened on.
  std::shared_ptr<JackMidiClient> jack_;
};

}  // namespace tonewell
