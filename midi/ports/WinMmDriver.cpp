#include "midi/ports/WinMmDriver.h"

#include "midi/HeaderRules.h"

namespace tonewell {
namespace {

HMIDIOUT Native(MidiHandle handle) { return reinterpret_cast<HMIDIOUT>(handle); }

MmResult Result(MMRESULT code) { return FromCode(code); }

}  // namespace

WinMmDriver::WinMmDriver(const WinMmOutputCalls& calls) : calls_(calls) {}

WinMmDriver::~WinMmDriver() {
  // Once Close has waited for a device or reset it, the system holds none of its messages,
  // even when the close itself fails (a device that went away).
  while (!outputs_.empty()) {
    const auto output = outputs_.begin();
    Close(output->first);
    outputs_.erase(output->first);
  }
}

std::uint32_t WinMmDriver::GetNumDevs() { return calls_.getNumDevs(); }

MmResult WinMmDriver::GetDevCaps(std::uint32_t device, std::string& name) {
  MIDIOUTCAPSW caps{};
  const MMRESULT result = calls_.getDevCaps(device, &caps, sizeof caps);
  if (result != MMSYSERR_NOERROR) return Result(result);
  name = CapsName(caps.szPname);
  return MmResult::NoError;
}

MmResult WinMmDriver::Open(MidiHandle& handle, std::uint32_t device) {
  HMIDIOUT opened = nullptr;
  const MMRESULT result = calls_.open(&opened, device, 0, 0, CALLBACK_NULL);
  if (result != MMSYSERR_NOERROR) {
    handle = 0;
    return Result(result);
  }
  handle = reinterpret_cast<MidiHandle>(opened);
  outputs_[handle];
  return MmResult::NoError;
}

MmResult WinMmDriver::Close(MidiHandle handle) {
  const auto output = outputs_.find(handle);
  if (output != outputs_.end() && !WaitForQueue(Native(handle), output->second)) {
    calls_.reset(Native(handle));
    Release(Native(handle), output->second);
  }
  // A handle the driver did not open goes to the system too, which answers as it answers.
  const MMRESULT result = calls_.close(Native(handle));
  if (result == MMSYSERR_NOERROR && output != outputs_.end()) outputs_.erase(output);
  return Result(result);
}

MmResult WinMmDriver::Reset(MidiHandle handle) {
  const MMRESULT result = calls_.reset(Native(handle));
  // The reset hands back every message still queued.
  if (const auto output = outputs_.find(handle); output != outputs_.end()) {
    Release(Native(handle), output->second);
  }
  return Result(result);
}

MmResult WinMmDriver::ShortMsg(MidiHandle handle, std::uint32_t message) {
  if (const auto output = outputs_.find(handle); output != outputs_.end()) {
    WaitForQueue(Native(handle), output->second);
  }
  return Result(calls_.shortMsg(Native(handle), message));
}

MmResult WinMmDriver::PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  if (!outputs_.contains(handle)) return MmResult::InvalidHandle;
  return PrepareMidiHeader(header, size);
}

MmResult WinMmDriver::LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) {
  const auto found = outputs_.find(handle);
  if (found == outputs_.end()) return MmResult::InvalidHandle;
  if (const MmResult r = CheckMidiHeader(header, size); r != MmResult::NoError) return r;
  Output& output = found->second;
  Release(Native(handle), output);

  Sending& sending = output.emplace_back();
  sending.bytes.assign(header.data, header.data + header.length);
  sending.header.lpData = reinterpret_cast<LPSTR>(sending.bytes.data());
  sending.header.dwBufferLength = header.length;
  sending.header.dwBytesRecorded = header.length;
  // The system's record, whose size is its own (the port's 64 bytes are those of the 32-bit
  // record).
  MMRESULT result = calls_.prepareHeader(Native(handle), &sending.header, sizeof(MIDIHDR));
  if (result == MMSYSERR_NOERROR) {
    result = calls_.longMsg(Native(handle), &sending.header, sizeof(MIDIHDR));
    if (result == MMSYSERR_NOERROR) return MmResult::NoError;
    calls_.unprepareHeader(Native(handle), &sending.header, sizeof(MIDIHDR));
  }
  output.pop_back();
  return Result(result);
}

void WinMmDriver::Release(HMIDIOUT handle, Output& output) {
  // The system answers MIDIERR_STILLPLAYING for a message still in the device's queue.
  std::erase_if(output, [&](Sending& sending) {
    return calls_.unprepareHeader(handle, &sending.header, sizeof(MIDIHDR)) == MMSYSERR_NOERROR;
  });
}

bool WinMmDriver::WaitForQueue(HMIDIOUT handle, Output& output) {
  Release(handle, output);
  std::uint32_t bytes = 0;
  for (Sending& sending : output) {
    if (sending.waitedFor) continue;
    sending.waitedFor = true;
    bytes += static_cast<std::uint32_t>(sending.bytes.size());
  }
  if (bytes == 0) return output.empty();
  const std::uint32_t allowed = kQueueMargin + bytes * 1000 / 3125;
  for (std::uint32_t waited = 0; !output.empty() && waited < allowed; waited += kQueuePoll) {
    calls_.sleep(kQueuePoll);
    Release(handle, output);
  }
  return output.empty();
}

}  // namespace tonewell
