/*
 * Explains a message's bytes as a MessageMeaning for display: its kind, channel and values, or the
 * GS parameter it sets. DecodeMessage sorts by status byte and hands a readable GS frame to
 * DecodeGs, which tries the known parameters in turn.
 */
#include "midi/MessageMeaning.h"

#include <array>

#include "midi/ShortMessage.h"

namespace tonewell {
namespace {

struct EfxName {
  std::uint16_t type;
  std::string_view name;
};
constexpr std::array<EfxName, 3> kEfxNames = {{
    {kEfxDistortion, "Distortion"},
    {kEfxCompressor, "Compressor"},
    {kEfxPhaser, "Phaser"},
}};

// Expects m.frame to be filled already. A data set that matches no test keeps its default
// parameter, while the kind still says GsDataSet.
void DecodeGs(MessageMeaning& m) {
  const GsDataSet& set = m.frame.set;
  if (set.address == kGsResetAddress && set.data.size() == 1 && set.data[0] == 0) {
    m.parameter = GsParameter::Reset;
  } else if (const auto type = EfxTypeOf(set)) {
    m.parameter = GsParameter::EfxType;
    m.efxType = *type;
  } else if (const auto assign = PartOneEfxAssignOf(set)) {
    m.parameter = GsParameter::EfxAssign;
    m.part = 1;
    m.on = *assign;
  } else if (const auto tuning = ScaleTuningOf(set)) {
    m.parameter = GsParameter::PartScaleTuning;
    // Channels count from 0 here and parts from 1, so channel 9 is shown as part 10.
    m.part = tuning->channel + 1;
  } else if (const auto rhythm = RhythmPartOf(set)) {
    m.parameter = GsParameter::RhythmPart;
    m.part = rhythm->channel + 1;
    m.on = rhythm->drums;
  }
}

}  // namespace

MessageMeaning DecodeMessage(std::span<const std::uint8_t> bytes) {
  MessageMeaning m;
  if (bytes.empty()) return m;
  const std::uint8_t status = bytes[0];
  if (status == 0xF0) {
    if (const auto frame = ReadGsFrame(bytes)) {
      m.kind = MessageMeaning::Kind::GsDataSet;
      m.frame = *frame;
      DecodeGs(m);
    } else {
      m.kind = MessageMeaning::Kind::Exclusive;
    }
    return m;
  }
  if (status < 0x80 || status >= 0xF0) return m;
  const int kind = status & 0xF0;
  const bool twoBytes = kind == kProgramChange || kind == 0xD0;
  // A message cut short is returned with nothing filled in; bytes beyond the needed ones are
  // ignored.
  if (bytes.size() < (twoBytes ? 2u : 3u)) return m;
  m.channel = (status & 0x0F) + 1;
  m.data1 = bytes[1];
  m.data2 = twoBytes ? 0 : bytes[2];
  switch (kind) {
    case kNoteOff: m.kind = MessageMeaning::Kind::NoteOff; break;
    case kNoteOn: m.kind = MessageMeaning::Kind::NoteOn; break;
    case 0xA0: m.kind = MessageMeaning::Kind::KeyPressure; break;
    case kControlChange: m.kind = MessageMeaning::Kind::Controller; break;
    case kProgramChange: m.kind = MessageMeaning::Kind::ProgramChange; break;
    case 0xD0: m.kind = MessageMeaning::Kind::ChannelPressure; break;
    default:
      m.kind = MessageMeaning::Kind::PitchBend;
      // The second data byte holds the upper seven bits: 0 and 64 give 8192 - 8192 = 0, the
      // centre, and the range runs from -8192 to 8191.
      m.data2 = (m.data2 << 7 | m.data1) - 8192;
      break;
  }
  return m;
}

std::string NoteName(int note) {
  static constexpr std::array<const char*, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};
  // Note 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "C4"; note 0 is "C-1". The note must not be
  // negative, as it indexes the table.
  return std::string(kNames[static_cast<std::size_t>(note % 12)]) + std::to_string(note / 12 - 1);
}

// Empty for a type that is not in the table.
std::string_view EfxTypeName(std::uint16_t type) {
  for (const EfxName& e : kEfxNames) {
    if (e.type == type) return e.name;
  }
  return {};
}

}  // namespace tonewell
