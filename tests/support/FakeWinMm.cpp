#include "FakeWinMm.h"

#include <algorithm>
#include <thread>

#include "RecordingDriver.h"
#include "midi/ShortMessage.h"

namespace tonewell::testing {
namespace {

// The table holds plain function pointers, which carry no object, so this is how they find theirs.
FakeWinMm* current = nullptr;

// N is deduced from the field. In one of 32 units a name of 31 still gets its NUL, and a name of
// 32 does not.
template <std::size_t N>
void FillName(WCHAR (&field)[N], const std::u16string& name) {
  // As the system fills the record: a longer name is cut to the field, without its NUL.
  const std::size_t units = std::min(name.size(), N);
  for (std::size_t i = 0; i < units; ++i) field[i] = static_cast<WCHAR>(name[i]);
  if (units < N) field[units] = 0;
}

// How many of a packed message's three bytes belong to it: 3 for 90 or F2, 2 for C0, D0 or F3, 1
// for F8.
std::size_t ShortMessageLength(std::uint8_t status) {
  if (status >= 0xF0) return status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
  return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
}

}  // namespace

FakeWinMm::FakeWinMm() : previous_(current) { current = this; }

FakeWinMm::~FakeWinMm() { current = previous_; }

FakeWinMm& FakeWinMm::Current() { return *current; }

const WinMmOutputCalls& FakeWinMm::OutputCalls() {
  static const WinMmOutputCalls calls{&OutNumDevs, &OutCaps,    &OutOpen,      &OutClose,
                                      &OutReset,   &OutShort,   &OutPrepare,   &OutUnprepare,
                                      &OutLong,    &Wait};
  return calls;
}

const WinMmInputCalls& FakeWinMm::InputCalls() {
  static const WinMmInputCalls calls{&InNumDevs, &InCaps,  &InOpen, &InStart,
                                     &InStop,    &InReset, &InClose};
  return calls;
}

void FakeWinMm::Advance(std::uint32_t milliseconds) {
  now_ += milliseconds;
  PlayDue();
}

// Plays what is due before looking, so that the caller judges an up-to-date queue. A message sent
// without delay is due at once but stays queued until the next such call or Advance. Null for a
// handle that is unknown or already closed.
FakeWinMm::OpenOutput* FakeWinMm::FindOutput(HMIDIOUT handle) {
  PlayDue();
  const auto found = openOutputs_.find(handle);
  return found == openOutputs_.end() ? nullptr : found->second.get();
}

FakeWinMm::OpenInput* FakeWinMm::FindInput(HMIDIIN handle) {
  const auto found = openInputs_.find(handle);
  return found == openInputs_.end() ? nullptr : found->second.get();
}

// The mapper's id lies beyond the list of outputs, so it has no settings and plays.
bool FakeWinMm::Plays(const OpenOutput& output) const {
  return output.device >= outputs.size() || !outputs[output.device].takesNothing;
}

void FakeWinMm::PlayDue() {
  for (auto& [handle, output] : openOutputs_) {
    // Strictly in order: a message that is not yet due holds back those behind it.
    while (!output->queue.empty() && Plays(*output) && output->queue.front().due <= now_) {
      // The header belongs to the caller and must stay valid until it is marked done here or by
      // OutReset.
      MIDIHDR* header = output->queue.front().header;
      output->queue.pop_front();
      // Read now, from the memory the caller handed over with the send.
      const auto* data = reinterpret_cast<const std::uint8_t*>(header->lpData);
      Record(*output, HexBytes(std::vector<std::uint8_t>(data, data + header->dwBufferLength)));
      // The prepared flag is left as it is, since the caller still has to unprepare the header.
      header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    }
  }
}

void FakeWinMm::Record(const OpenOutput& output, const std::string& what) {
  wire.push_back(output.line + ": " + what);
}

UINT WINAPI FakeWinMm::OutNumDevs() { return static_cast<UINT>(Current().outputs.size()); }

MMRESULT WINAPI FakeWinMm::OutCaps(UINT_PTR device, LPMIDIOUTCAPSW caps, UINT size) {
  FakeWinMm& fake = Current();
  // The mapper can be asked about only while there is a device behind it, in step with OutOpen.
  if (device == MIDI_MAPPER && !fake.outputs.empty()) {
    if (caps == nullptr || size < sizeof(MIDIOUTCAPSW)) return MMSYSERR_INVALPARAM;
    FillName(caps->szPname, u"MIDI Mapper");
    return MMSYSERR_NOERROR;
  }
  if (device >= fake.outputs.size()) return MMSYSERR_BADDEVICEID;
  if (caps == nullptr || size < sizeof(MIDIOUTCAPSW)) return MMSYSERR_INVALPARAM;
  const Output& output = fake.outputs[device];
  // A set failure is returned with the caller's record untouched.
  if (output.capsResult != MMSYSERR_NOERROR) return output.capsResult;
  *caps = MIDIOUTCAPSW{};
  FillName(caps->szPname, output.name);
  return MMSYSERR_NOERROR;
}

// The callback, its instance and the flags are ignored, so the end of an exclusive message shows
// in its header's flags alone.
MMRESULT WINAPI FakeWinMm::OutOpen(LPHMIDIOUT handle, UINT device, DWORD_PTR, DWORD_PTR, DWORD) {
  FakeWinMm& fake = Current();
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  std::string line;
  if (device == MIDI_MAPPER) {
    // The mapper needs a device to map to.
    if (fake.outputs.empty()) return MIDIERR_INVALIDSETUP;
    line = "mapper";
  } else {
    if (device >= fake.outputs.size()) return MMSYSERR_BADDEVICEID;
    if (const MMRESULT r = fake.outputs[device].openResult; r != MMSYSERR_NOERROR) return r;
    line = std::to_string(device);
  }
  auto output = std::make_unique<OpenOutput>(OpenOutput{line, device, {}});
  *handle = reinterpret_cast<HMIDIOUT>(output.get());
  // Moving the pointer into the map leaves the record where it is, so the handle stays good.
  // Opening the same device again makes a second record with a queue of its own.
  fake.openOutputs_.emplace(*handle, std::move(output));
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::OutClose(HMIDIOUT handle) {
  FakeWinMm& fake = Current();
  OpenOutput* output = fake.FindOutput(handle);
  if (output == nullptr) return MMSYSERR_INVALHANDLE;
  // The caller must let the clock run until the queue is empty, or reset first. For an output with
  // `takesNothing` set, reset is the way out.
  if (!output->queue.empty()) return MIDIERR_STILLPLAYING;
  fake.Record(*output, "close");
  fake.openOutputs_.erase(handle);
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::OutReset(HMIDIOUT handle) {
  FakeWinMm& fake = Current();
  OpenOutput* output = fake.FindOutput(handle);
  if (output == nullptr) return MMSYSERR_INVALHANDLE;
  // What is still queued is handed back, done and unplayed.
  for (const OpenOutput::Queued& queued : output->queue) {
    queued.header->dwFlags = (queued.header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  }
  output->queue.clear();
  fake.Record(*output, "reset");
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::OutShort(HMIDIOUT handle, DWORD message) {
  FakeWinMm& fake = Current();
  OpenOutput* output = fake.FindOutput(handle);
  if (output == nullptr) return MMSYSERR_INVALHANDLE;
  // The device is busy with an exclusive message.
  if (!output->queue.empty()) return MIDIERR_NOTREADY;
  // Cut to the message's own length, so that a program change is logged as "C0 0A" without the
  // unused third byte.
  const auto bytes = UnpackShort(message);
  fake.Record(*output, HexBytes(std::vector<std::uint8_t>(
                           bytes.begin(), bytes.begin() + ShortMessageLength(bytes[0]))));
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::OutPrepare(HMIDIOUT handle, LPMIDIHDR header, UINT size) {
  if (Current().FindOutput(handle) == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  header->dwFlags |= MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::OutUnprepare(HMIDIOUT handle, LPMIDIHDR header, UINT size) {
  if (Current().FindOutput(handle) == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  // The queue still points to this header, and PlayDue will read and write through it.
  if ((header->dwFlags & MHDR_INQUEUE) != 0) return MIDIERR_STILLPLAYING;
  header->dwFlags &= ~MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::OutLong(HMIDIOUT handle, LPMIDIHDR header, UINT size) {
  FakeWinMm& fake = Current();
  OpenOutput* output = fake.FindOutput(handle);
  if (output == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  if ((header->dwFlags & MHDR_PREPARED) == 0) return MIDIERR_UNPREPARED;
  if ((header->dwFlags & MHDR_INQUEUE) != 0) return MIDIERR_STILLPLAYING;
  std::uint32_t delay = 0;
  // The mapper has no entry in `outputs`, so its messages carry no delay and no set failure.
  if (output->device < fake.outputs.size()) {
    const Output& device = fake.outputs[output->device];
    if (device.longMsgResult != MMSYSERR_NOERROR) return device.longMsgResult;
    delay = device.playDelay;
  }
  // Clears the done flag of an earlier send; otherwise a caller polling a reused header would take
  // this one for finished at once.
  header->dwFlags = (header->dwFlags & ~MHDR_DONE) | MHDR_INQUEUE;
  // Sent at 100 with a `playDelay` of 20, the message is due at 120 and plays once the clock
  // reaches that.
  output->queue.push_back({header, fake.now_ + delay});
  return MMSYSERR_NOERROR;
}

VOID WINAPI FakeWinMm::Wait(DWORD milliseconds) {
  // Counted here and not in Advance, so time moved by a test or by ClockSleeper does not add to
  // `slept`.
  Current().slept += milliseconds;
  Current().Advance(milliseconds);
}

UINT WINAPI FakeWinMm::InNumDevs() { return static_cast<UINT>(Current().inputs.size()); }

MMRESULT WINAPI FakeWinMm::InCaps(UINT_PTR device, LPMIDIINCAPSW caps, UINT size) {
  FakeWinMm& fake = Current();
  if (device >= fake.inputs.size()) return MMSYSERR_BADDEVICEID;
  if (caps == nullptr || size < sizeof(MIDIINCAPSW)) return MMSYSERR_INVALPARAM;
  const Input& input = fake.inputs[device];
  if (input.capsResult != MMSYSERR_NOERROR) return input.capsResult;
  *caps = MIDIINCAPSW{};
  FillName(caps->szPname, input.name);
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::InOpen(LPHMIDIIN handle, UINT device, DWORD_PTR callback,
                                   DWORD_PTR instance, DWORD flags) {
  FakeWinMm& fake = Current();
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  if (device >= fake.inputs.size()) return MMSYSERR_BADDEVICEID;
  if (const MMRESULT r = fake.inputs[device].openResult; r != MMSYSERR_NOERROR) return r;
  // Zero stands for no callback, and Tell then stays silent. Other callback types are accepted but
  // not served.
  if ((flags & CALLBACK_TYPEMASK) != CALLBACK_FUNCTION) callback = 0;
  auto input = std::make_unique<OpenInput>(OpenInput{device, callback, instance});
  *handle = reinterpret_cast<HMIDIIN>(input.get());
  // Told before the record moves into the map, as `input` is empty afterwards. During this
  // callback the handle is therefore not yet known to the other input functions.
  fake.Tell(*handle, *input, MIM_OPEN, 0);
  fake.openInputs_.emplace(*handle, std::move(input));
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::InStart(HMIDIIN handle) {
  OpenInput* input = Current().FindInput(handle);
  if (input == nullptr) return MMSYSERR_INVALHANDLE;
  // Arrive passes over an input until this is set.
  input->started = true;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::InStop(HMIDIIN handle) {
  OpenInput* input = Current().FindInput(handle);
  if (input == nullptr) return MMSYSERR_INVALHANDLE;
  input->started = false;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::InReset(HMIDIIN handle) {
  OpenInput* input = Current().FindInput(handle);
  if (input == nullptr) return MMSYSERR_INVALHANDLE;
  // Has the same effect as InStop, as no input buffers are kept here that would have to be handed
  // back.
  input->started = false;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeWinMm::InClose(HMIDIIN handle) {
  FakeWinMm& fake = Current();
  OpenInput* input = fake.FindInput(handle);
  if (input == nullptr) return MMSYSERR_INVALHANDLE;
  // Must come before the erase, which destroys the record that Tell reads.
  fake.Tell(handle, *input, MIM_CLOSE, 0);
  fake.openInputs_.erase(handle);
  return MMSYSERR_NOERROR;
}

void FakeWinMm::Tell(HMIDIIN handle, const OpenInput& input, UINT kind, DWORD_PTR first) {
  if (input.callback == 0) return;
  const auto callback = reinterpret_cast<void(CALLBACK*)(HMIDIIN, UINT, DWORD_PTR, DWORD_PTR,
                                                         DWORD_PTR)>(input.callback);
  // The system calls from a thread of its own.
  std::thread([&] { callback(handle, kind, input.instance, first, static_cast<DWORD_PTR>(now_)); })
      .join();
}

bool FakeWinMm::Arrive(std::size_t device, DWORD message, UINT kind) {
  // Goes to the first match in the order of the handles and to no other, even if the device is
  // open twice. True also for an input opened without a callback, where nothing is called.
  for (const auto& [handle, input] : openInputs_) {
    if (input->device != device || !input->started) continue;
    Tell(handle, *input, kind, message);
    return true;
  }
  return false;
}

}  // namespace tonewell::testing
