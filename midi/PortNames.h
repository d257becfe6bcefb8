#pragma once

#include <string>
#include <vector>

namespace tonewell {

// A port's name without what changes from run to run: ALSA appends the client and port
// numbers ("Synth:Synth Port 128:0"), which move with every replug.
std::string StableAlsaName(const std::string& rtmidiName);

// The client under which Tonewell's own ALSA sequencer outputs and inputs appear.
inline constexpr const char* kClientName = "Tonewell";
// The JACK client through which Tonewell reaches the JACK MIDI inputs, and whose input port
// plays from a JACK MIDI output.
inline constexpr const char* kJackMidiClientName = "Tonewell MIDI";

// Whether a port's stable name ("client:port") is one of Tonewell's own: the client is
// kClientName or kJackMidiClientName, or "Tonewell-01" and so on where JACK numbered a second
// client of that name.
// Offering those as inputs would let a message go round in a loop.
bool IsTonewellPort(const std::string& stableName);

// The names as the device list shows them: the second and later of equal names get " (2)",
// " (3)" and so on, in the order given, so that each shown name picks one port.
std::vector<std::string> NumberEqualNames(const std::vector<std::string>& names);

}  // namespace tonewell
