/*
 * Supplies a MIDI driver that reports no devices and refuses every operation. Calls that name a
 * device get BadDeviceId; calls that take a handle get InvalidHandle, since Open gives out no
 * valid one.
 */
#include "midi/drivers/DeviceList.h"

namespace tonewell {
namespace {

// Placeholder until the real drivers land: a machine with no outputs.
class NoDevices final : public MidiDriver {
 public:
  std::uint32_t GetNumDevs() override { return 0; }
  MmResult GetDevCaps(std::uint32_t, std::string&) override { return MmResult::BadDeviceId; }
  MmResult Open(MidiHandle& handle, std::uint32_t) override {
    // Overwrites whatever the caller's variable held, so that no earlier handle survives the
    // failed open.
    handle = 0;
    return MmResult::BadDeviceId;
  }
  MmResult Close(MidiHandle) override { return MmResult::InvalidHandle; }
  MmResult Reset(MidiHandle) override { return MmResult::InvalidHandle; }
  MmResult ShortMsg(MidiHandle, std::uint32_t) override { return MmResult::InvalidHandle; }
  MmResult PrepareHeader(MidiHandle, MidiHeader&, std::uint32_t) override { return MmResult::InvalidHandle; }
  MmResult LongMsg(MidiHandle, MidiHeader&, std::uint32_t) override { return MmResult::InvalidHandle; }
};

}  // namespace

std::unique_ptr<MidiDriver> MakeDeviceList(const DeviceListOptions&) { return std::make_unique<NoDevices>(); }

}  // namespace tonewell
