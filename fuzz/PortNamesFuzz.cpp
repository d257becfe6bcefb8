// The port-name rules on any list of names, one a line: the stable name only drops the
// client and port numbers ALSA appends, and the list shows every port under a name of its
// own that begins with the port's name.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Property.h"
#include "midi/PortNames.h"

namespace {

using tonewell::fuzzing::Require;

// Empty text is refused here, because all_of alone would hold for it and ":0" or "20:" would then
// pass as a number pair.
bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "client:port", both numbers.
bool Numbers(const std::string& text) {
  const std::size_t colon = text.find(':');
  return colon != std::string::npos && AllDigits(text.substr(0, colon)) &&
         AllDigits(text.substr(colon + 1));
}

// An unchanged name passes at once. Otherwise the stable name must be a prefix of the full one,
// and the cut part one space and a number pair: "Synth 20:0" may become "Synth", since "20:0" is
// left after the space.
void CheckStableName(const std::string& name) {
  const std::string stable = tonewell::StableAlsaName(name);
  if (stable == name) return;
  // The size test comes first because the index and the substr after it rely on text beyond the
  // prefix.
  Require(name.size() > stable.size() + 1 && name.compare(0, stable.size(), stable) == 0 &&
              name[stable.size()] == ' ' && Numbers(name.substr(stable.size() + 1)),
          "\"" + name + "\" became \"" + stable + "\"");
}

void CheckShownNames(const std::vector<std::string>& names) {
  const std::vector<std::string> shown = tonewell::NumberEqualNames(names);
  // Equal sizes must be settled first, as the loop indexes both lists with the same i.
  Require(shown.size() == names.size(), "the list lost or gained entries");
  std::set<std::string> distinct;
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Require(distinct.insert(shown[i]).second, "two ports shown as \"" + shown[i] + "\"");
    // The count is kept per original name, and the first of each must be shown unchanged. So for
    // "A", "A", "A (2)" the second entry cannot become "A (2)": the third has to keep that name,
    // and distinct would refuse the repeat.
    if (++seen[names[i]] == 1) {
      Require(shown[i] == names[i], "the first \"" + names[i] + "\" shown as \"" + shown[i] + "\"");
    } else {
      // The min keeps substr from throwing when the shown name is shorter than the original; the
      // comparison below then reports it.
      const std::string tail = shown[i].substr(std::min(shown[i].size(), names[i].size()));
      // The shortest tail is four characters, as in " (2)", and that test guards the indexing and
      // the subtraction of 3. For " (12)" the size is 5, so two characters from position 2 are
      // tested as digits.
      Require(shown[i].compare(0, names[i].size(), names[i]) == 0 && tail.size() >= 4 &&
                  tail.compare(0, 2, " (") == 0 && tail.back() == ')' && tail[2] != '0' &&
                  AllDigits(tail.substr(2, tail.size() - 3)),
              "a repeated \"" + names[i] + "\" shown as \"" + shown[i] + "\"");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  // The last name needs no line break: find then gives npos, min turns it into the text's size,
  // and start ends one past it. Empty input gives one empty name, and "a\n" gives "a" and an empty
  // one.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& name : names) CheckStableName(name);
  CheckShownNames(names);
  return 0;
}
