#pragma once

#include <map>
#include <string>
#include <string_view>

#include "midi/NoteEngine.h"

namespace tonewell::testing {

// The window as the note engine sees it: what was shown, and slider positions a test sets
// (64, the start position, where it sets none).
class RecordingView final : public NoteView {
 public:
  void ShowTone(std::string_view name, int program, int bank) override {
    tone = std::string(name);
    shownProgram = program;
    shownBank = bank;
  }
  void RefreshButtonCaptions() override { ++refreshes; }
  int SoundControllerPosition(int scrollBar) const override {
    auto it = positions.find(scrollBar);
    return it == positions.end() ? 64 : it->second;
  }
  std::string tone;
  int shownProgram = 0;
  int shownBank = 0;
  int refreshes = 0;
  std::map<int, int> positions;
};

}  // namespace tonewell::testing
