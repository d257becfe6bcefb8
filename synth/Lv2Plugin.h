#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// lilv's own declarations, so that its header stays out of the users of this one.
typedef struct LilvWorldImpl LilvWorld;
typedef struct LilvInstanceImpl LilvInstance;

namespace tonewell {

// The LV2 plugins installed on the machine (LV2_PATH, else the system's LV2 folders).
class Lv2World {
 public:
  Lv2World();
  ~Lv2World();
  Lv2World(const Lv2World&) = delete;
  Lv2World& operator=(const Lv2World&) = delete;

  LilvWorld* world() const { return world_; }

 private:
  LilvWorld* world_;
};

// One instance of an LV2 plugin with its control inputs held at fixed values and its audio
// ports wired to buffers that outlive it. Made and freed off the render thread; Run allocates
// nothing and takes no lock, as the plugins themselves promise for their run function.
class Lv2Plugin {
 public:
  struct PortValue {
    const char* symbol;
    float value;
  };

  // Empty when the plugin is not installed, needs host features Tonewell does not offer, cannot
  // process in place, or does not have one or two audio inputs and as many outputs. A control
  // input without a value takes the plugin's default.
  static std::unique_ptr<Lv2Plugin> Create(const Lv2World& world, const char* uri,
                                           double sampleRate, std::span<const PortValue> values);
  ~Lv2Plugin();
  Lv2Plugin(const Lv2Plugin&) = delete;
  Lv2Plugin& operator=(const Lv2Plugin&) = delete;

  // 1 for a mono plugin, 2 for a stereo one.
  std::size_t AudioChannels() const { return audioInputs_.size(); }
  // Each channel's input and output both on the one buffer.
  void ConnectInPlace(std::span<float* const> channels);
  void Run(std::uint32_t frames) const;

 private:
  Lv2Plugin() = default;

  LilvInstance* instance_ = nullptr;
  bool active_ = false;
  std::vector<float> controls_;  // one slot per port; only control ports are wired to theirs
  std::vector<std::uint32_t> audioInputs_, audioOutputs_;
};

}  // namespace tonewell
