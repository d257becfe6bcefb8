#pragma once

#include <string_view>

namespace tonewell {

// The names the note engine shows for the tone it sounds; the tone catalogue is the one the
// program uses.
class ToneNames {
 public:
  virtual ~ToneNames() = default;
  // The name of a program (1-128) in a bank (0-127) of a map (0-4), or the empty text where
  // there is none.
  virtual std::string_view ToneName(int program, int bank, int map) const = 0;
};

}  // namespace tonewell
