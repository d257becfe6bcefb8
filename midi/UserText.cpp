/*
 * Passes texts through one translator function shared by the whole process, or returns them as
 * written when none is installed. The pointer is atomic, so threads may read it while another
 * installs one.
 */
#include "midi/UserText.h"

#include <atomic>

namespace tonewell {
namespace {

// Read on the threads that prepare the built-in synthesizer too.
std::atomic<Translator> installed{nullptr};

}  // namespace

std::string Translated(const char* context, const char* text) {
  // Loaded once, so that the test and the call use the same pointer.
  const Translator translator = installed.load(std::memory_order_acquire);
  return translator != nullptr ? translator(context, text) : std::string(text);
}

std::string Translated(const char* context, const std::string& text) {
  const Translator translator = installed.load(std::memory_order_acquire);
  return translator != nullptr ? translator(context, text.c_str()) : text;
}

std::string WithArgument(std::string text, const std::string& argument) {
  // Replaces the first "%1" only; one inside the argument stays as it is.
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

void UseTranslator(Translator translator) { installed.store(translator, std::memory_order_release); }

Translator InstalledTranslator() { return installed.load(std::memory_order_acquire); }

}  // namespace tonewell
