#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "midi/GsDataSet.h"

namespace tonewell {

// What a GS data set writes, as far as the send log names it.
enum class GsParameter {
  Reset,        // 40 00 7F 00: the module into GS mode
  EfxType,      // 40 03 00: the insertion effect's type, two bytes
  EfxAssign,    // 40 41 22: part 1 through the insertion effect or not
  PartScaleTuning,  // 40 1x 40..4B: a part's scale tuning
  RhythmPart,   // 40 1x 15: a part made a drum part or a melodic one
  Other,
};

// One sent message taken apart for the send log.
struct MessageMeaning {
  enum class Kind {
    NoteOff,
    NoteOn,
    KeyPressure,
    Controller,
    ProgramChange,
    ChannelPressure,
    PitchBend,
    GsDataSet,  // a Roland GS data set, checksum right or wrong
    Exclusive,  // any other system exclusive message
    Other,      // a system message, a stray data byte, nothing at all
  };
  Kind kind = Kind::Other;
  int channel = 0;  // 1 to 16 for a channel message
  int data1 = 0;    // the note, the controller, the program as sent (0 to 127)
  int data2 = 0;    // velocity, value; pitch bend -8192 to 8191 around its centre
  // A GS data set.
  GsParameter parameter = GsParameter::Other;
  GsFrame frame;
  int part = 0;        // 1 to 16 where the parameter belongs to a part
  bool on = false;     // EfxAssign: through the effect; RhythmPart: a drum part
  std::uint16_t efxType = 0;
};

// Takes apart one whole message as sent: a channel message of its two or three bytes, or an
// exclusive message from F0 to F7. The meaning points into `bytes`.
MessageMeaning DecodeMessage(std::span<const std::uint8_t> bytes);

// "C4" for note 60, "C#4" for 61, "C-1" for 0.
std::string NoteName(int note);
// The insertion effects the effect buttons choose: "Distortion" for 01 11 and so on; empty for
// a type Tonewell does not send.
std::string_view EfxTypeName(std::uint16_t type);

}  // namespace tonewell
