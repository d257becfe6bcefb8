#pragma once

namespace tonewell::cc {

// The control-change numbers Tonewell sends and reads, as GS modules know them.
inline constexpr int kBankSelect = 0;      // the bank (variation)
inline constexpr int kBankSelectLsb = 32;  // the tone map, which GS modules read from it
inline constexpr int kModulation = 1;
inline constexpr int kPan = 10;
inline constexpr int kExpression = 11;
inline constexpr int kSustainPedal = 64;
inline constexpr int kSostenutoPedal = 66;
inline constexpr int kSoftPedal = 67;
// The sound controllers, 71 to 78.
inline constexpr int kResonance = 71;
inline constexpr int kReleaseTime = 72;
inline constexpr int kAttackTime = 73;
inline constexpr int kCutoff = 74;
inline constexpr int kDecayTime = 75;
inline constexpr int kVibratoRate = 76;
inline constexpr int kVibratoDepth = 77;
inline constexpr int kVibratoDelay = 78;
inline constexpr int kReverbSend = 91;
inline constexpr int kChorusSend = 93;
inline constexpr int kAllSoundOff = 120;
inline constexpr int kResetAllControllers = 121;

}  // namespace tonewell::cc
