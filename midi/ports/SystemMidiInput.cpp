#include "midi/ports/SystemMidiInput.h"

#include <jack/jack.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>

#include "midi/InputReading.h"
#include "midi/JackServerName.h"
#include "midi/PortNames.h"
#include "midi/ports/JackLog.h"
#include "midi/ports/RtMidiErrors.h"

namespace tonewell {
namespace {

constexpr const char* kPortName = "MIDI in";

std::string StableName(RtMidi::Api api, const std::string& rtmidiName) {
  return api == RtMidi::LINUX_ALSA ? StableAlsaName(rtmidiName) : rtmidiName;
}

std::vector<std::string> StableNames(RtMidiIn& in, RtMidi::Api api) {
  std::vector<std::string> names;
  const unsigned count = in.getPortCount();
  for (unsigned i = 0; i < count; ++i) names.push_back(StableName(api, in.getPortName(i)));
  return names;
}

std::unique_ptr<RtMidiIn> MakeInput(RtMidi::Api api, bool& failed) {
  try {
    auto in = std::make_unique<RtMidiIn>(api, kClientName);
    in->setErrorCallback(&NoteRtMidiError, &failed);
    return in;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The readable ALSA sequencer ports, as RtMidi names them. Without a sequencer device
// asking RtMidi would have ALSA complain on the console.
std::vector<std::string> AlsaSources() {
  if (access("/dev/snd/seq", R_OK | W_OK) != 0) return {};
  bool failed = false;
  const std::unique_ptr<RtMidiIn> in = MakeInput(RtMidi::LINUX_ALSA, failed);
  return in ? StableNames(*in, RtMidi::LINUX_ALSA) : std::vector<std::string>{};
}

// The MIDI outputs of JACK clients, in the order RtMidi lists them. Read with a client of
// its own, which also tells whether a server runs before RtMidi is asked: RtMidi would
// write its own warning to the console.
std::vector<std::string> JackSources() {
  if (!JackServerNameUsable()) return {};
  QuietJackLog();
  jack_status_t status{};
  jack_client_t* client = jack_client_open("Tonewell list", JackNoStartServer, &status);
  if (client == nullptr) return {};
  std::vector<std::string> names;
  const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
  for (const char** p = ports; p != nullptr && *p != nullptr; ++p) names.emplace_back(*p);
  jack_free(ports);
  jack_client_close(client);
  return names;
}

}  // namespace

SystemMidiInput::SystemMidiInput() = default;

SystemMidiInput::~SystemMidiInput() { Close(); }

std::vector<SystemMidiInput::Source> SystemMidiInput::ReadSources() {
  std::vector<Source> sources;
  std::vector<std::string> stable;
  const std::pair<RtMidi::Api, std::vector<std::string>> apis[] = {
      {RtMidi::LINUX_ALSA, AlsaSources()}, {RtMidi::UNIX_JACK, JackSources()}};
  for (const auto& [api, names] : apis) {
    std::map<std::string, int> occurrences;
    for (const std::string& name : names) {
      const int occurrence = occurrences[name]++;
      if (IsTonewellPort(name)) continue;
      stable.push_back(name);
      sources.push_back(Source{api, name, occurrence, {}});
    }
  }
  const std::vector<std::string> shown = NumberEqualNames(stable);
  for (std::size_t i = 0; i < sources.size(); ++i) sources[i].shownName = shown[i];
  return sources;
}

std::vector<std::string> SystemMidiInput::InputNames() {
  std::vector<std::string> names;
  for (const Source& source : ReadSources()) names.push_back(source.shownName);
  return names;
}

bool SystemMidiInput::Open(const std::string& name) {
  Close();
  for (const Source& source : ReadSources()) {
    if (source.shownName != name) continue;
    if (source.api == RtMidi::UNIX_JACK) {
      // JACK's names are unique: the source is connected by the name it was listed under.
      jack_ = JackMidiClient::Shared();
      if (jack_ == nullptr || !jack_->OpenInput(source.stableName, *this)) {
        jack_.reset();
        return false;
      }
      open_ = source;
      return true;
    }
    failed_ = false;
    std::unique_ptr<RtMidiIn> in = MakeInput(source.api, failed_);
    if (!in) return false;
    // System exclusive, clock and active sensing are not played: RtMidi drops them itself.
    in->ignoreTypes(true, true, true);
    in->setCallback(&SystemMidiInput::OnMessage, this);
    // The port is looked up again by its name: it may have moved since the list was read.
    const std::vector<std::string> names = StableNames(*in, source.api);
    int occurrence = source.occurrence;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != source.stableName || occurrence-- != 0) continue;
      in->openPort(static_cast<unsigned>(i), kPortName);
      if (failed_ || !in->isPortOpen()) return false;
      in_ = std::move(in);
      open_ = source;
      return true;
    }
    return false;
  }
  return false;
}

void SystemMidiInput::Close() {
  // Once the input's thread has stopped, what it left in the queue belongs to no input.
  in_.reset();
  if (jack_) jack_->CloseInput();
  // A client of a server that has gone keeps a new one from connecting while it is held.
  jack_.reset();
  router_.store(nullptr);
  InputMessage dropped;
  while (queue_.TryPop(dropped)) {
  }
  unplayed_.store(0);
  wake_.Clear();
  TellUnreadable(true);
}

bool SystemMidiInput::OpenInputPresent() {
  if (jack_) return jack_->Alive() && jack_->InputSourcePresent();
  if (!in_) return false;
  int seen = 0;
  for (const std::string& name : StableNames(*in_, open_.api)) {
    if (name == open_.stableName && seen++ == open_.occurrence) return true;
  }
  return false;
}

bool SystemMidiInput::Next(InputMessage& message) {
  if (queue_.TryPop(message)) return true;
  TellUnreadable(false);
  return false;
}

void SystemMidiInput::TellUnreadable(bool last) {
  if (const auto line = unreadable_.Line(UnreadableEvents::Clock::now(), last)) {
    std::fprintf(stderr, "%s\n", line->c_str());
  }
}

void SystemMidiInput::Route(InputRouter* router) {
  router_.store(router, std::memory_order_release);
  if (router == nullptr && jack_) jack_->AwaitPeriod();
}

void SystemMidiInput::OnMessage(double, std::vector<unsigned char>* message, void* self) {
  auto* input = static_cast<SystemMidiInput*>(self);
  InputMessage m;
  switch (ReadInputMessage(message->data(), message->size(), m)) {
    case InputReading::NotPlayed: return;
    case InputReading::Unreadable: input->CountUnreadable(); return;
    case InputReading::Read: input->Push(m); return;
  }
}

void SystemMidiInput::Push(const InputMessage& m) {
  // Counted before it can be played, so that a routed message cannot overtake it.
  if (!m.routed) unplayed_.fetch_add(1, std::memory_order_relaxed);
  // A full queue means the window has been busy for seconds; the message is dropped rather
  // than making this thread wait.
  if (!queue_.TryPush(m)) {
    if (!m.routed) unplayed_.fetch_sub(1, std::memory_order_relaxed);
    return;
  }
  wake_.Signal();
}

void SystemMidiInput::CountUnreadable() {
  // Counted, and the window woken to tell of it.
  unreadable_.Count();
  wake_.Signal();
}

}  // namespace tonewell
