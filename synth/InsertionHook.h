#pragma once

#include <array>
#include <cstdint>

namespace tonewell {

// How FluidSynth's mixer reaches the insertion effect of part 1. FluidSynth runs LADSPA
// plugins on its mix after the voices and before its reverb and chorus, so a plugin of ours
// placed there (tonewell-insertion.so) can send the effect's output on to the reverb and the
// chorus, as a GS module does. FluidSynth opens that plugin itself and LADSPA gives a plugin
// instance nothing of its host, so the engine registers its hook with the plugin's library,
// which FluidSynth has loaded, and hands the instance the key it got through a control input.
struct InsertionHook {
  // In place, for `frames` frames: part 1's two sides, and the mono sends into the reverb and
  // the chorus, which hold the other parts' sends already.
  void (*run)(void* context, float* left, float* right, float* reverb, float* chorus,
              std::uint32_t frames);
  void* context;
};

// The plugin's label in its library.
inline constexpr const char* kInsertionPluginLabel = "tonewell_insertion";
inline constexpr const char* kInsertionLibrary = "tonewell-insertion.so";

// The plugin's ports, in its order: the four audio inputs, the four outputs, and the control
// input that carries the key of the hook.
enum InsertionPort : unsigned long {
  kLeftIn, kRightIn, kReverbIn, kChorusIn,
  kLeftOut, kRightOut, kReverbOut, kChorusOut,
  kHookKey,
  kInsertionPortCount
};
inline constexpr std::array<const char*, kInsertionPortCount> kInsertionPortNames = {
    "Left In", "Right In", "Reverb In", "Chorus In", "Left Out", "Right Out", "Reverb Out",
    "Chorus Out", "Hook"};

// The registration the plugin's library exports, found by the engine with dlsym. A library of
// the same name without it, or with another version of this hook, is not the engine's plugin.
// Registering gives a key from 1 to kInsertionHookSlots, 0 when every slot is taken, and
// kInsertionHookRefused when `version` is not the library's own; the hook must stay valid and
// the library loaded until the key is given back.
inline constexpr std::uint32_t kInsertionHookVersion = 2;
inline constexpr int kInsertionHookSlots = 64;
inline constexpr int kInsertionHookRefused = -1;
inline constexpr const char* kRegisterInsertionHook = "tonewell_register_insertion_hook";
inline constexpr const char* kUnregisterInsertionHook = "tonewell_unregister_insertion_hook";
using RegisterInsertionHook = int (*)(std::uint32_t version, const InsertionHook* hook);
using UnregisterInsertionHook = void (*)(int key);

}  // namespace tonewell
