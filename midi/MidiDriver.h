#pragma once

#include <cstdint>
#include <string>

#include "midi/MmResult.h"
#include "midi/SoundingTones.h"

namespace tonewell {

// An open output, as the driver hands it out. 0 is never a valid handle.
using MidiHandle = std::uintptr_t;

// The header through which exclusive messages travel. Callers write only the data pointer
// and the length; the flags belong to the driver (a prepared header stays prepared).
struct MidiHeader {
  const std::uint8_t* data = nullptr;
  std::uint32_t length = 0;
  std::uint32_t flags = 0;
};

inline constexpr std::uint32_t kHeaderPrepared = 0x2;  // MHDR_PREPARED
// Every header call passes the size of the Windows MIDIHDR record, as the API expects.
inline constexpr std::uint32_t kMidiHeaderSize = 64;

// The device list has this many slots: devices beyond them are neither listed nor opened.
inline constexpr int kDeviceSlots = 129;

// The MIDI output calls, shaped like the Windows multimedia API so that the port above
// keeps its order of calls and its result codes on every platform.
class MidiDriver {
 public:
  virtual ~MidiDriver() = default;

  // Reads the devices again from the system, so that ports made since show and ports gone
  // do not. Open handles stay valid and keep their device. Nothing to do for a fixed set.
  virtual void Rescan() {}
  // Begins, on a thread of the driver's own, the part of opening `device` that neither
  // sounds nor shows anything outside the program (for the built-in synthesizer: reading
  // its soundfonts and effects), so that an Open soon after finds it done. Only a head
  // start: the next Open of the device gives what it would have given without it, and a
  // device that is not opened loses nothing but the work. Nothing to do for most drivers.
  virtual void PrepareOpen(std::uint32_t /*device*/) {}
  virtual std::uint32_t GetNumDevs() = 0;
  // Writes the device's shown name (UTF-8) on success.
  [[nodiscard]] virtual MmResult GetDevCaps(std::uint32_t device, std::string& name) = 0;
  // Writes the handle through `handle` on success and 0 on failure.
  [[nodiscard]] virtual MmResult Open(MidiHandle& handle, std::uint32_t device) = 0;
  virtual MmResult Close(MidiHandle handle) = 0;
  // Silences every channel of the device.
  virtual MmResult Reset(MidiHandle handle) = 0;
  virtual MmResult ShortMsg(MidiHandle handle, std::uint32_t message) = 0;
  virtual MmResult PrepareHeader(MidiHandle handle, MidiHeader& header, std::uint32_t size) = 0;
  virtual MmResult LongMsg(MidiHandle handle, MidiHeader& header, std::uint32_t size) = 0;

  // Whether the handle's device has gone for good (its port or the server it was reached
  // through went away): nothing sent to it arrives, and waiting changes nothing, until a
  // device is opened again. A refusal of another kind (a full queue) may pass. Never for
  // most drivers.
  virtual bool Gone(MidiHandle /*handle*/) const { return false; }
  // Whether the handle's device takes every message but its sound goes nowhere (the audio
  // server under the built-in synthesizer stopped), until the driver opens its sound again.
  // Never for most drivers.
  virtual bool Silent(MidiHandle /*handle*/) const { return false; }

  // What the user should know about the last Open beyond its result code, in the window's
  // language: why it failed, or what it did in place of what was asked. Empty when the code
  // says it all, as it does for most drivers.
  virtual std::string OpenNote() const { return {}; }
  // What the open device really plays for each program and bank, for a device that can tell;
  // null for the others (the system's ports) and for a handle that is not open. It stays
  // valid until the handle is closed.
  virtual const SoundingTones* Sounding(MidiHandle /*handle*/) const { return nullptr; }
};

}  // namespace tonewell
