// The GS data-set reader on any bytes (the first is the device id, the rest the message): what
// it accepts is a data set for that device whose checksum holds, taken apart at the right
// places; every data set framed for the device is accepted; a scale tuning it finds lies
// within the data and names a real part and pitch class.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "Property.h"
#include "midi/GsDataSet.h"

namespace {

using tonewell::fuzzing::Require;
using Bytes = std::span<const std::uint8_t>;

std::uint32_t Address(Bytes three) {
  return (std::uint32_t{three[0]} << 16) | (std::uint32_t{three[1]} << 8) | three[2];
}

void CheckAccepted(Bytes message, std::uint8_t device, const tonewell::GsDataSet& set) {
  Require(message.size() > 10 && message[0] == 0xF0 && message.back() == 0xF7 &&
              message[1] == 0x41 && message[3] == 0x42 && message[4] == 0x12,
          "accepted a message that is no GS data set");
  Require(message[2] == device || message[2] == 0x7F, "accepted a data set for another device");
  const Bytes body = message.subspan(5, message.size() - 7);
  Require(tonewell::RolandChecksum(body) == message[message.size() - 2],
          "accepted a wrong checksum");
  Require(set.address == Address(body), "wrong address");
  Require(set.data.data() == message.data() + 8 && set.data.size() == message.size() - 10,
          "the data is not what lies between the address and the checksum");
}

void CheckScaleTuning(const tonewell::GsDataSet& set) {
  const auto tuning = tonewell::ScaleTuningOf(set);
  const std::uint32_t key = set.address & 0xFF;
  const bool isTuning = (set.address & 0xFFF000) == 0x401000 && key >= 0x40 && key < 0x4C;
  Require(tuning.has_value() == isTuning, "scale tuning missed or invented");
  if (!tuning) return;
  Require(tuning->channel >= 0 && tuning->channel < 16, "no such part");
  Require(tuning->first == static_cast<int>(key - 0x40), "wrong first pitch class");
  Require(tuning->values.data() == set.data.data() &&
              tuning->values.size() == std::min<std::size_t>(set.data.size(), 12 - key + 0x40),
          "the values are not the data's, up to B");
}

// The bytes, cut to the seven bits that MIDI data bytes carry, as the address and data of a
// data set for the device, framed and read back.
void CheckFramed(Bytes bytes, std::uint8_t device) {
  if (bytes.size() < 4 || device > 0x7F) return;
  std::vector<std::uint8_t> addressAndData;
  for (std::uint8_t b : bytes) addressAndData.push_back(b & 0x7F);
  std::vector<std::uint8_t> frame = {0xF0, 0x41, device, 0x42, 0x12};
  frame.insert(frame.end(), addressAndData.begin(), addressAndData.end());
  frame.push_back(tonewell::RolandChecksum(addressAndData));
  frame.push_back(0xF7);
  const auto set = tonewell::ParseGsDataSet(frame, device);
  Require(set.has_value(), "a data set framed for the device was refused");
  Require(set->address == Address(Bytes(addressAndData)) &&
              std::equal(set->data.begin(), set->data.end(), addressAndData.begin() + 3,
                         addressAndData.end()) &&
              set->data.size() == addressAndData.size() - 3,
          "a framed data set read back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const std::uint8_t device = data[0];
  const Bytes message(data + 1, size - 1);
  if (const auto set = tonewell::ParseGsDataSet(message, device)) {
    CheckAccepted(message, device, *set);
    CheckScaleTuning(*set);
  }
  CheckFramed(message, device);
  return 0;
}
