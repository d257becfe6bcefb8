// The LADSPA plugin through which FluidSynth's mixer runs the insertion effect of part 1
// (see InsertionHook.h): it only passes its ports on to the hook its control inputs name.
#include <ladspa.h>

#include <array>
#include <cstdint>

#include "synth/InsertionHook.h"

namespace tonewell {
namespace {

enum Port : unsigned long {
  kLeftIn, kRightIn, kReverbIn, kChorusIn,
  kLeftOut, kRightOut, kReverbOut, kChorusOut,
  kHookFirst,
  kPortCount = kHookFirst + kHookPieces
};
struct Instance {
  std::array<LADSPA_Data*, kPortCount> ports{};
};

constexpr std::array<const char*, kPortCount> kPortNames = {
    "Left In", "Right In", "Reverb In", "Chorus In", "Left Out", "Right Out", "Reverb Out",
    "Chorus Out", "Hook 0", "Hook 1", "Hook 2", "Hook 3"};

LADSPA_PortDescriptor PortKind(unsigned long port) {
  if (port >= kHookFirst) return LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL;
  return (port < kLeftOut ? LADSPA_PORT_INPUT : LADSPA_PORT_OUTPUT) | LADSPA_PORT_AUDIO;
}

LADSPA_Handle Instantiate(const LADSPA_Descriptor* /*descriptor*/, unsigned long /*rate*/) {
  return new Instance;
}

void Connect(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
  if (port < kPortCount) static_cast<Instance*>(handle)->ports[port] = data;
}

void Run(LADSPA_Handle handle, unsigned long frames) {
  const auto& ports = static_cast<Instance*>(handle)->ports;
  std::array<float, kHookPieces> pieces{};
  for (int i = 0; i < kHookPieces; ++i) {
    pieces[static_cast<std::size_t>(i)] = *ports[kHookFirst + static_cast<unsigned long>(i)];
  }
  const InsertionHook* hook = HookFromPieces(pieces);
  // Each side's input and output are one buffer, as the synthesizer links them; the copies
  // only matter to a host that links them apart.
  for (unsigned long side = 0; side < kLeftOut; ++side) {
    if (ports[side] == ports[side + kLeftOut]) continue;
    for (unsigned long i = 0; i < frames; ++i) ports[side + kLeftOut][i] = ports[side][i];
  }
  if (hook == nullptr || hook->run == nullptr) return;
  hook->run(hook->context, ports[kLeftOut], ports[kRightOut], ports[kReverbOut], ports[kChorusOut],
            static_cast<std::uint32_t>(frames));
}

void Cleanup(LADSPA_Handle handle) { delete static_cast<Instance*>(handle); }

std::array<LADSPA_PortDescriptor, kPortCount> PortKinds() {
  std::array<LADSPA_PortDescriptor, kPortCount> kinds{};
  for (unsigned long port = 0; port < kPortCount; ++port) kinds[port] = PortKind(port);
  return kinds;
}

const std::array<LADSPA_PortDescriptor, kPortCount> kPortKinds = PortKinds();
const std::array<LADSPA_PortRangeHint, kPortCount> kPortHints{};

const LADSPA_Descriptor kDescriptor = {
    0x746E7701,  // an id of its own: the plugin is only ever loaded by the synthesizer
    kInsertionPluginLabel,
    LADSPA_PROPERTY_HARD_RT_CAPABLE,
    "Tonewell insertion effect of part 1",
    "Tonewell",
    "Tonewell",
    kPortCount,
    kPortKinds.data(),
    kPortNames.data(),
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
