#pragma once

#include <string_view>

namespace tonewell {

// The names the note engine shows for the tone or drum set it sounds; the tone catalogue is
// the one the program uses.
class ToneNames {
 public:
  virtual ~ToneNames() = default;
  // The name of a program (1-128) in a bank (0-127) of a map (0-4), or the empty text where
  // there is none.
  virtual std::string_view ToneName(int program, int bank, int map) const = 0;
  // The drum set that program change `program` - 1 selects on a map's rhythm part, or the
  // empty text where there is none.
  virtual std::string_view DrumSetName(int program, int map) const = 0;
  // The instrument on a key of a drum set, or the empty text for a key without one.
  virtual std::string_view DrumNoteName(int note) const = 0;
};

}  // namespace tonewell
