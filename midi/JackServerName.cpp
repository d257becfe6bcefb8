/*
 * Compares the length of JACK_DEFAULT_SERVER with the limit before a client is opened:
 * JackServerNameRefusal words the verdict, and JackServerNameUsable prints it once per process.
 */
#include "midi/JackServerName.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tonewell {

std::optional<std::string> JackServerNameRefusal(const char* serverName) {
  if (serverName == nullptr) return std::nullopt;
  const std::size_t length = std::strlen(serverName);
  // The limit itself still passes: 255 bytes are accepted, 256 refused.
  if (length <= kJackServerNameLimit) return std::nullopt;
  return "Tonewell: JACK_DEFAULT_SERVER is " + std::to_string(length) +
         " bytes long, more than JACK takes (" + std::to_string(kJackServerNameLimit) +
         "); JACK is not used";
}

bool JackServerNameUsable() {
  const std::optional<std::string> refusal = JackServerNameRefusal(std::getenv("JACK_DEFAULT_SERVER"));
  if (!refusal) return true;
  static std::once_flag said;
  std::call_once(said, [&] { std::fprintf(stderr, "%s\n", refusal->c_str()); });
  return false;
}

}  // namespace tonewell
