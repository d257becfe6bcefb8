/*
 * Works on port names as plain text: it strips ALSA's changing numbers, recognises the program's
 * own ports and numbers equal names for display. The functions share no state and call no system
 * service.
 */
#include "midi/PortNames.h"

#include <cctype>
#include <map>
#include <set>

namespace tonewell {
namespace {

bool AllDigits(const std::string& text, std::size_t from, std::size_t to) {
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

}  // namespace

std::string StableAlsaName(const std::string& rtmidiName) {
  // For "Synth:Synth Port 128:0" the last space is at 16 and the colon at 20, so both number
  // ranges hold digits and "Synth:Synth Port" remains. A name without such a tail comes back
  // unchanged.
  const std::size_t space = rtmidiName.rfind(' ');
  if (space == std::string::npos) return rtmidiName;
  const std::size_t colon = rtmidiName.find(':', space);
  if (colon == std::string::npos) return rtmidiName;
  if (!AllDigits(rtmidiName, space + 1, colon) ||
      !AllDigits(rtmidiName, colon + 1, rtmidiName.size())) {
    return rtmidiName;
  }
  return rtmidiName.substr(0, space);
}

bool IsTonewellPort(const std::string& stableName) {
  const std::size_t colon = stableName.find(':');
  if (colon == std::string::npos) return false;
  for (const std::string client : {kClientName, kJackMidiClientName}) {
    if (stableName.compare(0, client.size(), client) != 0) continue;
    if (colon == client.size()) return true;
    // In "Tonewell-01:in" the dash is at 8 and the digits run up to the colon at 11. AllDigits
    // refuses an empty range, so "Tonewell-:in" does not match.
    if (stableName[client.size()] == '-' && AllDigits(stableName, client.size() + 1, colon)) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> NumberEqualNames(const std::vector<std::string>& names) {
  // Starts with all the given names, later ones too: "A", "A", "A (2)" become "A", "A (3)", "A
  // (2)".
  std::set<std::string> taken(names.begin(), names.end());
  std::map<std::string, int> seen;
  std::vector<std::string> shown;
  shown.reserve(names.size());
  for (const std::string& name : names) {
    int& count = seen[name];
    if (++count == 1) {
      shown.push_back(name);
      continue;
    }
    // Skip a number whose name a real port has already, so that no two entries look alike.
    std::string numbered;
    do {
      numbered = name + " (" + std::to_string(count) + ")";
    } while (taken.count(numbered) != 0 && ++count);
    taken.insert(numbered);
    shown.push_back(std::move(numbered));
  }
  return shown;
}

}  // namespace tonewell
