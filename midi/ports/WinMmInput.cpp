#include "midi/ports/WinMmInput.h"

#include "midi/PortNames.h"
#include "midi/ShortMessage.h"

namespace tonewell {

WinMmInput::WinMmInput(const WinMmInputCalls& calls) : calls_(calls) {}

WinMmInput::~WinMmInput() { Close(); }

std::vector<WinMmInput::Source> WinMmInput::ReadSources() {
  std::vector<Source> sources;
  std::vector<std::string> names;
  const UINT count = calls_.getNumDevs();
  for (UINT device = 0; device < count; ++device) {
    MIDIINCAPSW caps{};
    if (calls_.getDevCaps(device, &caps, sizeof caps) != MMSYSERR_NOERROR) continue;
    sources.push_back(Source{device, {}});
    names.push_back(CapsName(caps.szPname));
  }
  const std::vector<std::string> shown = NumberEqualNames(names);
  for (std::size_t i = 0; i < sources.size(); ++i) sources[i].shownName = shown[i];
  return sources;
}

std::vector<std::string> WinMmInput::InputNames() {
  std::vector<std::string> names;
  for (const Source& source : ReadSources()) names.push_back(source.shownName);
  return names;
}

bool WinMmInput::Open(const std::string& name) {
  Close();
  for (const Source& source : ReadSources()) {
    if (source.shownName != name) continue;
    HMIDIIN handle = nullptr;
    if (calls_.open(&handle, source.device, reinterpret_cast<DWORD_PTR>(&WinMmInput::OnEvent),
                    reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
      return false;
    }
    if (calls_.start(handle) != MMSYSERR_NOERROR) {
      calls_.close(handle);
      return false;
    }
    handle_ = handle;
    openName_ = name;
    return true;
  }
  return false;
}

void WinMmInput::Close() {
  if (handle_ != nullptr) {
    calls_.stop(handle_);
    calls_.reset(handle_);
    calls_.close(handle_);
    handle_ = nullptr;
    openName_.clear();
  }
  // Once the system has closed the input, nothing more comes from it: what it left in the
  // queue belongs to no input.
  InputMessage dropped;
  while (queue_.TryPop(dropped)) {
  }
  wake_.Clear();
}

bool WinMmInput::OpenInputPresent() {
  if (handle_ == nullptr) return false;
  for (const Source& source : ReadSources()) {
    if (source.shownName == openName_) return true;
  }
  return false;
}

bool WinMmInput::Next(InputMessage& message) { return queue_.TryPop(message); }

void CALLBACK WinMmInput::OnEvent(HMIDIIN, UINT kind, DWORD_PTR self, DWORD_PTR message,
                                  DWORD_PTR) {
  if (kind != MIM_DATA) return;
  auto* input = reinterpret_cast<WinMmInput*>(self);
  // The system packs a message as short messages are packed, its status byte first.
  const auto bytes = UnpackShort(static_cast<std::uint32_t>(message));
  InputMessage m;
  if (ReadInputMessage(bytes.data(), bytes.size(), m) != InputReading::Read) return;
  // A full queue means the window has been busy for seconds; the message is dropped rather
  // than making this thread wait.
  if (!input->queue_.TryPush(m)) return;
  input->wake_.Signal();
}

}  // namespace tonewell
