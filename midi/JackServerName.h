#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tonewell {

// libjack copies the name of the server it is to reach (JACK_DEFAULT_SERVER) into buffers of
// a fixed size without looking at its length: a longer name overruns them and the program
// aborts inside libjack, before any window shows.
inline constexpr std::size_t kJackServerNameLimit = 255;  // bytes

// The console line that says why JACK is not used with this JACK_DEFAULT_SERVER (null when
// unset), or nothing when libjack can take it.
std::optional<std::string> JackServerNameRefusal(const char* serverName);

// Whether Tonewell may open a JACK client under the process's JACK_DEFAULT_SERVER. The first
// refusal is written to the console; without JACK, everything else goes on.
bool JackServerNameUsable();

}  // namespace tonewell
