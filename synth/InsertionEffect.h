#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "synth/Lv2Plugin.h"

namespace tonewell {

// The GS insertion effect of part 1, played by LV2 plugins: distortion, compressor and phaser,
// each a chain of plugins set to sound like the GS defaults of its type. Every chain is made
// when the synthesizer opens; the data sets only flip atomics, so that the render thread
// switches effects without allocating or locking.
class InsertionEffect {
 public:
  // The most frames one Process call takes: longer blocks are split by the caller.
  static constexpr std::uint32_t kMaxFrames = 128;

  // What to say on the console when some plugins are missing.
  static constexpr const char* kMissingPlugins =
      "Tonewell: the insertion effects need the LV2 plugins of swh-lv2 (not found); part 1 plays dry";

  // Loads the plugins. Where some are missing, their types play dry.
  explicit InsertionEffect(double sampleRate);
  ~InsertionEffect();
  InsertionEffect(const InsertionEffect&) = delete;
  InsertionEffect& operator=(const InsertionEffect&) = delete;

  // From the thread that takes the messages: EFX type (two bytes, 01 11 distortion, 01 30
  // compressor, 01 20 phaser, anything else dry), EFX assign of part 1, and the GS reset.
  void SetType(std::uint16_t type);
  void SetPartOneAssigned(bool assigned);
  void Reset();

  // Whether every type found its plugins.
  bool Complete() const;

  // For the render thread: whether part 1 goes through an effect now.
  bool Engaged() const;
  // Part 1's sound for the next `frames` (at most kMaxFrames) is put into these two
  // buffers, and Process turns it into the effect's output in place.
  float* left() { return buffers_[0].data(); }
  float* right() { return buffers_[1].data(); }
  void Process(std::uint32_t frames);

  // One type's plugins in the order they process; empty when one of them is missing.
  using Plugins = std::vector<std::unique_ptr<Lv2Plugin>>;

 private:
  struct Chain {
    Plugins plugins;
    float dryMix = 0.0f;  // the part of the output that is the sound before the plugins
    bool mono = false;    // the plugins process the left buffer only, fed with both sides
  };


  std::array<std::array<float, kMaxFrames>, 2> buffers_{};
  std::array<std::array<float, kMaxFrames>, 2> dry_{};  // a copy for the chains that mix it
  Lv2World world_;  // before the chains: their plugins' libraries belong to it
  std::vector<Chain> chains_;  // one per type, in the order of the type table
  std::atomic<int> chosen_{-1};  // the chain of the last type set, -1 for none
  std::atomic<bool> assigned_{false};
};

}  // namespace tonewell
