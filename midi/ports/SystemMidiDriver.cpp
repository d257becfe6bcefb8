#include "midi/ports/SystemMidiDriver.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <exception>

#include "midi/Controllers.h"
#include "midi/HeaderRules.h"
#include "midi/JackServerName.h"
#include "midi/PortNames.h"
#include "midi/ShortMessage.h"
#include "midi/ports/RtMidiErrors.h"

namespace tonewell {
namespace {

constexpr int kChannels = 16;

// RtMidi's systems, then JACK, which the driver drives itself.
std::vector<RtMidi::Api> SystemApis() {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  std::vector<RtMidi::Api> apis;
  for (RtMidi::Api api : compiled) {
    if (api != RtMidi::RTMIDI_DUMMY && api != RtMidi::UNSPECIFIED && api != RtMidi::UNIX_JACK) {
      apis.push_back(api);
    }
  }
  apis.push_back(RtMidi::UNIX_JACK);
  return apis;
}

std::string MissingApiText(RtMidi::Api api) {
  switch (api) {
    case RtMidi::LINUX_ALSA: return "no ALSA sequencer";
    case RtMidi::UNIX_JACK: return "no JACK server running";
    default: return RtMidi::getApiDisplayName(api) + " does not answer";
  }
}

}  // namespace

struct SystemMidiDriver::Output {
  ~Output() {
    if (jack) jack->CloseOutput(jackOutput);
  }
  // RtMidi's outputs
  bool failed = false;  // set by RtMidi's error callback
  std::unique_ptr<RtMidiOut> out;
  // JACK's: the client the output belongs to and its number there
  std::shared_ptr<JackMidiClient> jack;
  int jackOutput = -1;
};

SystemMidiDriver::SystemMidiDriver() = default;

void SystemMidiDriver::Rescan() { ListPorts(!listed_); }

const std::vector<SystemMidiDriver::Port>& SystemMidiDriver::Ports() {
  if (!listed_) ListPorts(true);
  return ports_;
}

void SystemMidiDriver::ListPorts(bool reportMissing) {
  listed_ = true;
  ports_.clear();
  std::vector<std::string> stable;
  for (RtMidi::Api api : SystemApis()) {
    if (!Reachable(api)) {
      // Said once, at the first listing; the list is read again each time the user opens it.
      // A JACK server name that libjack cannot take has been told of already.
      const bool told = api == RtMidi::UNIX_JACK && !JackServerNameUsable();
      if (reportMissing && !told) {
        std::fprintf(stderr, "Tonewell: %s; its MIDI ports are not listed\n",
                     MissingApiText(api).c_str());
      }
      continue;
    }
    bool failed = false;
    std::unique_ptr<RtMidiOut> out;
    if (api != RtMidi::UNIX_JACK && !(out = MakeOutput(api, failed))) continue;
    std::map<std::string, int> occurrences;
    for (std::string& name : StableNames(out.get(), api)) {
      const int occurrence = occurrences[name]++;
      // Tonewell's own ports are never offered: its output connected to its own MIDI input
      // would send every message round in a loop.
      if (IsTonewellPort(name)) continue;
      stable.push_back(name);
      ports_.push_back(Port{api, std::move(name), occurrence, {}});
    }
  }
  const std::vector<std::string> shown = NumberEqualNames(stable);
  for (std::size_t i = 0; i < ports_.size(); ++i) ports_[i].shownName = shown[i];
}

SystemMidiDriver::~SystemMidiDriver() = default;

bool SystemMidiDriver::Reachable(RtMidi::Api api) {
  switch (api) {
    case RtMidi::LINUX_ALSA:
      // Asking RtMidi would have ALSA write its own complaint to the console first.
      return access("/dev/snd/seq", R_OK | W_OK) == 0;
    case RtMidi::UNIX_JACK:
      if (jack_ && !jack_->Alive()) jack_.reset();
      if (!jack_) jack_ = JackMidiClient::Shared();
      return jack_ != nullptr;
    default:
      return true;
  }
}

std::unique_ptr<RtMidiOut> SystemMidiDriver::MakeOutput(RtMidi::Api api, bool& failed) {
  try {
    auto out = std::make_unique<RtMidiOut>(api, kClientName);
    out->setErrorCallback(&NoteRtMidiError, &failed);
    return out;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::vector<std::string> SystemMidiDriver::StableNames(RtMidiOut* out, RtMidi::Api api) {
  if (api == RtMidi::UNIX_JACK) return jack_->InputPorts();
  std::vector<std::string> names;
  const unsigned count = out->getPortCount();
  for (unsigned i = 0; i < count; ++i) {
    const std::string name = out->getPortName(i);
    names.push_back(api == RtMidi::LINUX_ALSA ? StableAlsaName(name) : name);
  }
  return names;
}

std::uint32_t SystemMidiDriver::GetNumDevs() { return static_cast<std::uint32_t>(Ports().size()); }

MmResult SystemMidiDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  const std::vector<Port>& ports = Ports();
  if (device >= ports.size()) return MmResult::BadDeviceId;
  name = ports[device].shownName;
  return MmResult::NoError;
}

MmResult SystemMidiDriver::Open(MidiHandle& handle, std::uint32_t device) {
  handle = 0;
  const std::vector<Port>& ports = Ports();
  if (device >= ports.size()) return MmResult::BadDeviceId;
  const Port& port = ports[device];
  if (!Reachable(port.api)) return MmResult::NoDriver;
  auto output = std::make_unique<Output>();
  if (port.api != RtMidi::UNIX_JACK) {
    output->out = MakeOutput(port.api, output->failed);
    if (!output->out) return MmResult::NoDriver;
  }
  // The port is looked up again by its name: the list is older than this call, and the
  // port may have moved or gone since.
  const std::vector<std::string> names = StableNames(output->out.get(), port.api);
  int occurrence = port.occurrence;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != port.stableName || occurrence-- != 0) continue;
    if (port.api == RtMidi::UNIX_JACK) {
      MmResult result = MmResult::NoError;
      output->jackOutput = jack_->OpenOutput(names[i], result);
      if (result != MmResult::NoError) return result;
      output->jack = jack_;
    } else {
      output->out->openPort(static_cast<unsigned>(i), kClientName);
      if (output->failed || !output->out->isPortOpen()) return MmResult::Error;
    }
    handle = nextHandle_++;
    outputs_[handle] = std::move(output);
    return MmResult::NoError;
  }
  return MmResult::BadDeviceId;
}

SystemMidiDriver::Output* SystemMidiDriver::Find(MidiHandle handle) {
  const auto found = outputs_.find(handle);
  return found == outputs_.end() ? nullptr : found->second.get();
}

bool SystemMidiDriver::Gone(MidiHandle handle) const {
  const auto found = outputs_.find(handle);
  if (found == outputs_.end() || !found->second->jack) return false;
  const Output& output = *found->second;
  return !output.jack->Alive() || output.jack->Lost(output.jackOutput);
}

MmResult SystemMidiDriver::Close(MidiHandle handle) {
  if (outputs_.erase(handle) == 0) return MmResult::InvalidHandle;
  // libjack connects no new client to a server that came back while a client of the old one
  // is still around in the process: let go of a dead server as soon as nothing uses it.
  if (jack_ && !jack_->Alive()) jack_.reset();
  return MmResult::NoError;
}

MmResult SystemMidiDriver::Send(Output& output, const std::uint8_t* bytes, std::size_t size) {
  if (output.jack) return output.jack->Send(output.jackOutput, bytes, size);
  output.failed = false;
  output.out->sendMessage(bytes, size);
  return output.failed ? MmResult::NotReady : MmResult::NoError;
}

MmResult SystemMidiDriver::Reset(MidiHandle handle) {
  Output* output = Find(handle);
  if (output == nullptr) return MmResult::InvalidHandle;
  MmResult result = MmResult::NoError;
  for (int channel = 0; channel < kChannels; ++channel) {
    const auto off = UnpackShort(PackShort(kControlChange + channel, cc::kAllSoundOff, 0));
    if (const MmResult r = Send(*output, off.data(), off.size()); r != MmResult::NoError) {
      result = r;
    }
  }
  return result;
}

MmResult SystemMidiDriver::ShortMsg(MidiHandle handle, std::uint32_t message) {
  Output* output = Find(handle);
  if (output == nullptr) return MmResult::InvalidHandle;
  const auto bytes = UnpackShort(message);
  return Send(*output, bytes.data(), ShortLength(bytes[0]));
}

MmResult SystemMidiDriver::PrepareHeader(MidiHandle handle, MidiHeader& header,
                                         std::uint32_t size) {
  if (Find(handle) == nullptr) return MmResult::InvalidHandle;
  return PrepareMidiHeader(header, size);
}

MmResult SystemMidiDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  Output* output = Find(handle);
  if (output == nullptr) return MmResult::InvalidHandle;
  if (const MmResult r = CheckMidiHeader(header, size); r != MmResult::NoError) return r;
  return Send(*output, header.data, header.length);
}

}  // namespace tonewell
