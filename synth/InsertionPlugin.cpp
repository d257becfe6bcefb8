// The LADSPA plugin through which FluidSynth's mixer runs the insertion effect of part 1
// (see InsertionHook.h): it only passes its ports on to the hook whose key its control input
// holds.
#include <ladspa.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "synth/InsertionHook.h"

namespace tonewell {
namespace {

// The hooks of the engines alive in this process, by key - 1.
std::array<std::atomic<const InsertionHook*>, kInsertionHookSlots> hooks{};

struct Instance {
  std::array<LADSPA_Data*, kInsertionPortCount> ports{};
};

LADSPA_PortDescriptor PortKind(unsigned long port) {
  if (port == kHookKey) return LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL;
  return (port < kLeftOut ? LADSPA_PORT_INPUT : LADSPA_PORT_OUTPUT) | LADSPA_PORT_AUDIO;
}

LADSPA_Handle Instantiate(const LADSPA_Descriptor* /*descriptor*/, unsigned long /*rate*/) {
  return new Instance;
}

void Connect(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
  if (port < kInsertionPortCount) static_cast<Instance*>(handle)->ports[port] = data;
}

const InsertionHook* HookOfKey(float key) {
  if (!(key >= 1.0f && key <= static_cast<float>(kInsertionHookSlots))) return nullptr;
  return hooks[static_cast<std::size_t>(key) - 1].load(std::memory_order_acquire);
}

void Run(LADSPA_Handle handle, unsigned long frames) {
  const auto& ports = static_cast<Instance*>(handle)->ports;
  // Each side's input and output are one buffer, as the synthesizer links them; the copies
  // only matter to a host that links them apart.
  for (unsigned long side = 0; side < kLeftOut; ++side) {
    if (ports[side] == ports[side + kLeftOut]) continue;
    for (unsigned long i = 0; i < frames; ++i) ports[side + kLeftOut][i] = ports[side][i];
  }
  const InsertionHook* hook = ports[kHookKey] != nullptr ? HookOfKey(*ports[kHookKey]) : nullptr;
  if (hook == nullptr || hook->run == nullptr) return;
  hook->run(hook->context, ports[kLeftOut], ports[kRightOut], ports[kReverbOut], ports[kChorusOut],
            static_cast<std::uint32_t>(frames));
}

void Cleanup(LADSPA_Handle handle) { delete static_cast<Instance*>(handle); }

std::array<LADSPA_PortDescriptor, kInsertionPortCount> PortKinds() {
  std::array<LADSPA_PortDescriptor, kInsertionPortCount> kinds{};
  for (unsigned long port = 0; port < kInsertionPortCount; ++port) kinds[port] = PortKind(port);
  return kinds;
}

const std::array<LADSPA_PortDescriptor, kInsertionPortCount> kPortKinds = PortKinds();
const std::array<LADSPA_PortRangeHint, kInsertionPortCount> kPortHints{};

const LADSPA_Descriptor kDescriptor = {
    0x746E7701,  // an id of its own: the plugin is only ever loaded by the synthesizer
    kInsertionPluginLabel,
    LADSPA_PROPERTY_HARD_RT_CAPABLE,
    "Tonewell insertion effect of part 1",
    "Tonewell",
    "Tonewell",
    kInsertionPortCount,
    kPortKinds.data(),
    kInsertionPortNames.data(),
    kPortHints.data(),
    nullptr,
    Instantiate,
    Connect,
    nullptr,
    Run,
    nullptr,
    nullptr,
    nullptr,
    Cleanup,
};

}  // namespace
}  // namespace tonewell

extern "C" __attribute__((visibility("default"))) const LADSPA_Descriptor* ladspa_descriptor(
    unsigned long index) {
  return index == 0 ? &tonewell::kDescriptor : nullptr;
}

extern "C" __attribute__((visibility("default"))) int tonewell_register_insertion_hook(
    std::uint32_t version, const tonewell::InsertionHook* hook) {
  if (version != tonewell::kInsertionHookVersion || hook == nullptr) {
    return tonewell::kInsertionHookRefused;
  }
  for (std::size_t i = 0; i < tonewell::hooks.size(); ++i) {
    const tonewell::InsertionHook* empty = nullptr;
    if (tonewell::hooks[i].compare_exchange_strong(empty, hook, std::memory_order_acq_rel)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

extern "C" __attribute__((visibility("default"))) void tonewell_unregister_insertion_hook(int key) {
  if (key >= 1 && key <= tonewell::kInsertionHookSlots) {
    tonewell::hooks[static_cast<std::size_t>(key) - 1].store(nullptr, std::memory_order_release);
  }
}
