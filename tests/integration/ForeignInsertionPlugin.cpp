// A LADSPA plugin that FluidSynth would take for the synthesizer's insertion plugin: the same
// file name, label and ports, but another program's. It drowns what it is given, so that a
// synthesizer that ran it would be heard to. Built without a hook registration, or, with
// TONEWELL_FOREIGN_HOOK_VERSION, with one of another version.
#include <ladspa.h>

#include <array>
#include <cstdint>

#include "synth/InsertionHook.h"

namespace {

using tonewell::kInsertionPortCount;

struct Instance {
  std::array<LADSPA_Data*, kInsertionPortCount> ports{};
};

LADSPA_Handle Instantiate(const LADSPA_Descriptor*, unsigned long) { return new Instance; }

void Connect(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
  if (port < kInsertionPortCount) static_cast<Instance*>(handle)->ports[port] = data;
}

void Run(LADSPA_Handle handle, unsigned long frames) {
  const auto& ports = static_cast<Instance*>(handle)->ports;
  for (unsigned long side = tonewell::kLeftOut; side <= tonewell::kChorusOut; ++side) {
    for (unsigned long i = 0; i < frames; ++i) ports[side][i] = 0.5f;
  }
}

void Cleanup(LADSPA_Handle handle) { delete static_cast<Instance*>(handle); }

std::array<LADSPA_PortDescriptor, kInsertionPortCount> PortKinds() {
  std::array<LADSPA_PortDescriptor, kInsertionPortCount> kinds{};
  for (unsigned long port = 0; port < kInsertionPortCount; ++port) {
    kinds[port] = port == tonewell::kHookKey ? LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL
                  : port < tonewell::kLeftOut ? LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO
                                              : LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO;
  }
  return kinds;
}

const std::array<LADSPA_PortDescriptor, kInsertionPortCount> kPortKinds = PortKinds();
const std::array<LADSPA_PortRangeHint, kInsertionPortCount> kPortHints{};

const LADSPA_Descriptor kDescriptor = {
    0x746E7702, tonewell::kInsertionPluginLabel, LADSPA_PROPERTY_HARD_RT_CAPABLE,
    "Not Tonewell's insertion effect", "Someone else", "Someone else", kInsertionPortCount,
    kPortKinds.data(), tonewell::kInsertionPortNames.data(), kPortHints.data(), nullptr,
    Instantiate, Connect, nullptr, Run, nullptr, nullptr, nullptr, Cleanup,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const LADSPA_Descriptor* ladspa_descriptor(
    unsigned long index) {
  return index == 0 ? &kDescriptor : nullptr;
}

#ifdef TONEWELL_FOREIGN_HOOK_VERSION
extern "C" __attribute__((visibility("default"))) int tonewell_register_insertion_hook(
    std::uint32_t version, const tonewell::InsertionHook*) {
  return version == TONEWELL_FOREIGN_HOOK_VERSION ? 1 : tonewell::kInsertionHookRefused;
}
extern "C" __attribute__((visibility("default"))) void tonewell_unregister_insertion_hook(int) {}
#endif
