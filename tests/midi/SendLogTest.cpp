// The send log: what each sent message means, the last 5,000 messages in order, and the
// driver seam that sees every message the port sends, with its device and its answer.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingDriver.h"
#include "midi/GsDataSet.h"
#include "midi/MessageMeaning.h"
#include "midi/MidiPort.h"
#include "midi/ShortMessage.h"

namespace tonewell {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = MessageMeaning::Kind;

TEST(MessageMeaning, ChannelMessagesAreTakenApartByTheirStatus) {
  // Channels are told from 1, so status 0xB9 is channel 10. A pitch bend leaves its low byte in
  // data1 and puts the bend, counted from the centre, in data2: 7F 7F gives 127 + 127 * 128 - 8192
  // = 8191.
  const struct {
    Bytes bytes;
    Kind kind;
    int channel, data1, data2;
  } cases[] = {
      {{0x90, 60, 100}, Kind::NoteOn, 1, 60, 100},
      {{0x80, 60, 127}, Kind::NoteOff, 1, 60, 127},
      {{0xB0, 0, 16}, Kind::Controller, 1, 0, 16},
      {{0xB9, 120, 0}, Kind::Controller, 10, 120, 0},
      {{0xC0, 25}, Kind::ProgramChange, 1, 25, 0},
      {{0xE0, 0x00, 0x40}, Kind::PitchBend, 1, 0, 0},  // the centre
      {{0xE0, 0x7F, 0x7F}, Kind::PitchBend, 1, 0x7F, 8191},
      {{0xE0, 0x00, 0x00}, Kind::PitchBend, 1, 0, -8192},
      {{0xDF, 5}, Kind::ChannelPressure, 16, 5, 0},
      {{0x40, 1, 2}, Kind::Other, 0, 0, 0},  // a data byte where a status belongs
      {{0x90, 60}, Kind::Other, 0, 0, 0},    // cut short
      {{}, Kind::Other, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const MessageMeaning m = DecodeMessage(c.bytes);
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.channel, c.channel);
    EXPECT_EQ(m.data1, c.data1);
    EXPECT_EQ(m.data2, c.data2);
  }
}

// Wraps address and data in a GS data set frame, so that the tests below write just the part that
// differs.
Bytes DataSet(Bytes addressAndData) {
  Bytes m{0xF0, 0x41, 0x10, 0x42, 0x12};
  for (std::uint8_t b : addressAndData) m.push_back(b);
  // The sum covers address and data but not the five header bytes. For 40 00 7F 00 the bytes add
  // up to 191, which leaves 63 modulo 128, and 128 - 63 is 65, or 0x41.
  m.push_back(RolandChecksum(addressAndData));
  m.push_back(0xF7);
  return m;
}

TEST(MessageMeaning, GsDataSetsAreNamedWithAddressDataAndTheirChecksum) {
  const MessageMeaning reset = DecodeMessage(kGsReset);
  EXPECT_EQ(reset.kind, Kind::GsDataSet);
  EXPECT_EQ(reset.parameter, GsParameter::Reset);
  // The three address bytes are joined into one number, highest first: 40 00 7F.
  EXPECT_EQ(reset.frame.set.address, 0x40007Fu);
  EXPECT_EQ(Bytes(reset.frame.set.data.begin(), reset.frame.set.data.end()), Bytes{0x00});
  EXPECT_EQ(reset.frame.checksum, 0x41);
  EXPECT_TRUE(reset.frame.checksumHolds);

  Bytes wrong(kGsReset.begin(), kGsReset.end());
  // Place 9 is the checksum: five header bytes, three of address and one of data come before it.
  wrong[9] = 0x42;
  const MessageMeaning broken = DecodeMessage(wrong);
  EXPECT_EQ(broken.parameter, GsParameter::Reset) << "still told what it would have been";
  EXPECT_FALSE(broken.frame.checksumHolds);

  const MessageMeaning efx = DecodeMessage(DataSet({0x40, 0x03, 0x00, 0x01, 0x11}));
  EXPECT_EQ(efx.parameter, GsParameter::EfxType);
  // The two data bytes 01 and 11 together are the effect type. A type without a known name gives
  // an empty text, as 0x0100 shows below.
  EXPECT_EQ(efx.efxType, 0x0111);
  EXPECT_EQ(EfxTypeName(efx.efxType), "Distortion");
  EXPECT_EQ(EfxTypeName(0x0130), "Compressor");
  EXPECT_EQ(EfxTypeName(0x0120), "Phaser");
  EXPECT_EQ(EfxTypeName(0x0100), "");

  const MessageMeaning assign = DecodeMessage(DataSet({0x40, 0x41, 0x22, 0x00}));
  EXPECT_EQ(assign.parameter, GsParameter::EfxAssign);
  // The part comes from the low digit of the second address byte, 0x41, and the data byte 0 means
  // off.
  EXPECT_EQ(assign.part, 1);
  EXPECT_FALSE(assign.on);

  const ScaleTuning tuning = BuildScaleTuning(kEqualTemperament);
  const MessageMeaning partOne = DecodeMessage(tuning);
  EXPECT_EQ(partOne.parameter, GsParameter::PartScaleTuning);
  EXPECT_EQ(partOne.part, 1);
  EXPECT_TRUE(partOne.frame.checksumHolds);
  // One tuning value for each of the 12 notes of an octave.
  EXPECT_EQ(partOne.frame.set.data.size(), 12u);
  EXPECT_EQ(DecodeMessage(DataSet({0x40, 0x10, 0x40, 64})).part, 10) << "block 0 is part 10";
  // Block A is part 11 and not 10, because part 10 sits in block 0. Using the digit itself as the
  // part would be wrong for both.
  EXPECT_EQ(DecodeMessage(DataSet({0x40, 0x1A, 0x40, 64})).part, 11);

  const MessageMeaning drums = DecodeMessage(DataSet({0x40, 0x12, 0x15, 0x01}));
  EXPECT_EQ(drums.parameter, GsParameter::RhythmPart);
  EXPECT_EQ(drums.part, 2);
  EXPECT_TRUE(drums.on);

  // An address without a meaning here still counts as a data set and keeps its address, so it can
  // be shown.
  const MessageMeaning other = DecodeMessage(DataSet({0x40, 0x01, 0x30, 0x04}));
  EXPECT_EQ(other.parameter, GsParameter::Other);
  EXPECT_EQ(other.frame.set.address, 0x400130u);

  // Not a GS data set: another maker's message, and one without an end.
  EXPECT_EQ(DecodeMessage(Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}).kind, Kind::Exclusive);
  EXPECT_EQ(DecodeMessage(Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41}).kind,
            Kind::Exclusive);
}

TEST(MessageMeaning, NotesAreNamedWithMiddleCAsC4) {
  // The octave is the note divided by 12, less 1: 127 / 12 is 10 with 7 left over, which gives G
  // in octave 9.
  const std::pair<int, const char*> cases[] = {
      {60, "C4"}, {61, "C#4"}, {69, "A4"}, {71, "B4"}, {72, "C5"}, {0, "C-1"}, {127, "G9"}};
  for (const auto& [note, name] : cases) EXPECT_EQ(NoteName(note), name) << note;
}

TEST(SendLog, KeepsTheLastFiveThousandMessagesInOrder) {
  const SendLog::Clock::time_point start{};
  // With a given start and given stamps the times are exact and do not depend on the clock.
  SendLog log(start);
  const std::uint16_t device = log.DeviceNumber("Module");
  // Three messages more than the log holds, so numbers 0 to 2 drop out and place i then holds
  // message i + 3.
  for (int i = 0; i < 5003; ++i) {
    log.RecordShort(PackShort(0x90, i % 128, 100), device, MmResult::NoError);
    // Every other message waits for the next one's stamp, as a note's messages wait for
    // the end of the window's event pass.
    if (i % 2 == 1 || i == 5002) log.Stamp(start + std::chrono::milliseconds(i));
  }
  ASSERT_EQ(log.Size(), SendLog::kCapacity);
  EXPECT_EQ(log.At(0).sinceStart, std::chrono::milliseconds(3));
  EXPECT_EQ(log.At(4997).sinceStart, std::chrono::milliseconds(5001));  // 5000, stamped with 5001
  EXPECT_EQ(log.At(4998).sinceStart, std::chrono::milliseconds(5001));
  EXPECT_EQ(log.At(4999).sinceStart, std::chrono::milliseconds(5002));
  EXPECT_EQ(Bytes(log.At(4999).Bytes().begin(), log.At(4999).Bytes().end()),
            (Bytes{0x90, 5002 % 128, 100}));
  // Clearing must move the change count as well; otherwise a reader that compares counts would
  // miss it.
  const std::uint64_t before = log.Changes();
  log.Clear();
  EXPECT_EQ(log.Size(), 0u);
  EXPECT_NE(log.Changes(), before);

  // A program change is two bytes on the wire; an exclusive message keeps all of its own.
  log.RecordShort(PackShort(0xC0, 25, 0), device, MmResult::NoError);
  log.RecordExclusive(kGsReset, device, MmResult::NotReady);
  EXPECT_EQ(Bytes(log.At(0).Bytes().begin(), log.At(0).Bytes().end()), (Bytes{0xC0, 25}));
  EXPECT_EQ(Bytes(log.At(1).Bytes().begin(), log.At(1).Bytes().end()),
            Bytes(kGsReset.begin(), kGsReset.end()));
  EXPECT_EQ(log.At(1).result, MmResult::NotReady);
  // Device numbers outlive the clearing: the same name still gets the number handed out at the
  // start.
  EXPECT_EQ(log.DeviceNumber("Module"), device);
  EXPECT_NE(log.DeviceNumber("Other"), device);
}

TEST(SendLog, SeesEveryMessageThePortSendsWithItsDeviceAndAnswer) {
  testing::RecordingDriver recording(2);
  SendLog log;
  MidiPort port(recording, recording.sleeper());
  // The log has to be attached before the first send, or the messages before it would be missing
  // from the five counted below.
  port.LogTo(&log);
  ASSERT_EQ(port.FillDeviceList().size(), 2u);
  ASSERT_EQ(port.OpenDevice(0), MmResult::NoError);
  port.SendGsReset();
  port.SendShort(0xB0, 0, 16);
  recording.ScriptShortMsg({MmResult::NotReady});
  port.SendShort(0x90, 60, 100);
  port.Close();
  ASSERT_EQ(port.OpenDevice(1), MmResult::NoError);
  port.Reset();
  ASSERT_EQ(port.SendScaleTuning(), MmResult::NoError);

  // Reset message, controller, refused note, port reset and tuning. Opening and closing the
  // devices adds no entry.
  ASSERT_EQ(log.Size(), 5u);
  const auto bytes = [&](std::size_t i) { return Bytes(log.At(i).Bytes().begin(), log.At(i).Bytes().end()); };
  EXPECT_EQ(bytes(0), Bytes(kGsReset.begin(), kGsReset.end()));
  EXPECT_EQ(bytes(1), (Bytes{0xB0, 0, 16}));
  EXPECT_EQ(bytes(2), (Bytes{0x90, 60, 100}));
  EXPECT_EQ(log.At(2).result, MmResult::NotReady);
  EXPECT_EQ(log.At(3).kind, SentMessage::Kind::Reset);
  EXPECT_EQ(bytes(4).size(), kScaleTuningSize);
  // The device is kept with each entry, so the first three still name Device 0 after the port has
  // moved on.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(log.DeviceName(log.At(i).device), "Device 0");
  for (std::size_t i = 3; i < 5; ++i) EXPECT_EQ(log.DeviceName(log.At(i).device), "Device 1");
  // The driver below saw exactly what it sees without the log.
  EXPECT_EQ(recording.ShortMessages(),
            (std::vector<std::uint32_t>{PackShort(0xB0, 0, 16), PackShort(0x90, 60, 100)}));
}

}  // namespace
}  // namespace tonewell
