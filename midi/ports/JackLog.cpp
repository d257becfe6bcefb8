/*
 * Swaps libjack's error and info handlers for an empty function; concurrent callers wait until
 * both are set.
 */
#include "midi/ports/JackLog.h"

#include <jack/jack.h>

#include <mutex>

namespace tonewell {
namespace {

void Quiet(const char*) {}

}  // namespace

void QuietJackLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function(Quiet);
    jack_set_info_function(Quiet);
  });
}

}  // namespace tonewell
