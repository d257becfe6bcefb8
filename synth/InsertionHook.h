#pragma once

#include <array>
#include <cstdint>

namespace tonewell {

// How FluidSynth's mixer reaches the insertion effect of part 1. FluidSynth runs LADSPA
// plugins on its mix after the voices and before its reverb and chorus, so a plugin of ours
// placed there (tonewell-insertion.so) can send the effect's output on to the reverb and the
// chorus, as a GS module does. FluidSynth opens that plugin itself and LADSPA gives a plugin
// instance nothing of its host, so the plugin is handed this hook through control inputs:
// its address, cut into pieces small enough to pass exactly through a float.
struct InsertionHook {
  // In place, for `frames` frames: part 1's two sides, and the mono sends into the reverb and
  // the chorus, which hold the other parts' sends already.
  void (*run)(void* context, float* left, float* right, float* reverb, float* chorus,
              std::uint32_t frames);
  void* context;
};

// The plugin's label in its library, and its control inputs that carry the hook's address.
inline constexpr const char* kInsertionPluginLabel = "tonewell_insertion";
inline constexpr const char* kInsertionLibrary = "tonewell-insertion.so";
inline constexpr int kHookPieces = 4;
inline constexpr int kHookPieceBits = 16;

inline std::array<float, kHookPieces> HookPieces(const InsertionHook* hook) {
  const auto address = reinterpret_cast<std::uintptr_t>(hook);
  std::array<float, kHookPieces> pieces{};
  for (int i = 0; i < kHookPieces; ++i) {
    pieces[static_cast<std::size_t>(i)] =
        static_cast<float>((static_cast<std::uint64_t>(address) >> (i * kHookPieceBits)) & 0xFFFFu);
  }
  return pieces;
}

inline const InsertionHook* HookFromPieces(const std::array<float, kHookPieces>& pieces) {
  std::uint64_t address = 0;
  for (int i = 0; i < kHookPieces; ++i) {
    address |= static_cast<std::uint64_t>(pieces[static_cast<std::size_t>(i)]) << (i * kHookPieceBits);
  }
  return reinterpret_cast<const InsertionHook*>(static_cast<std::uintptr_t>(address));
}

}  // namespace tonewell
