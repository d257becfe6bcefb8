#include "catalogue/ToneSearch.h"

#include <cstdint>

namespace tonewell {
namespace {

// The code point of the UTF-8 sequence at the start of `text` and its length, or 0 and 0
// when it is not a whole, shortest sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[length] || cp > 0x10FFFF) return {0, 0};
  return {cp, length};
}

// Spaces, dots and hyphens in their usual forms, full-width ones already made half-width.
bool IsSeparator(char32_t cp) {
  switch (cp) {
    case U' ': case U'\t': case U'.': case U'-':
    case U'\u00B7':                   // middle dot
    case U'\u2010': case U'\u2011': case U'\u2012': case U'\u2013': case U'\u2014':
    case U'\u2015':                   // hyphens and dashes
    case U'\u2212':                   // minus sign
    case U'\u3000':                   // ideographic space
    case U'\u30FB': case U'\uFF65':   // katakana middle dot, full and half width
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  while (!text.empty()) {
    auto [cp, length] = DecodeUtf8(text);
    if (length == 0) {
      folded += text.front();
      text.remove_prefix(1);
      continue;
    }
    const std::string_view sequence = text.substr(0, length);
    text.remove_prefix(length);
    // Full-width ASCII, FF01 to FF5E, stands 0xFEE0 above its half-width form.
    if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
    if (IsSeparator(cp)) continue;
    if (cp < 0x80) {
      const char c = static_cast<char>(cp);
      folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    } else {
      folded += sequence;
    }
  }
  return folded;
}

void ToneSearch::Index() const {
  for (int map = 0; map < static_cast<int>(entries_.size()); ++map) {
    for (int program = 1; program <= 128; ++program) {
      for (int bank = 0; bank < 128; ++bank) {
        const std::string_view name = catalogue_.ToneName(program, bank, map);
        if (!name.empty()) {
          entries_[static_cast<std::size_t>(map)].push_back({program, bank, FoldForSearch(name)});
        }
      }
    }
  }
  indexed_ = true;
}

std::vector<ToneCell> ToneSearch::Find(std::string_view query, int currentMap) const {
  const std::string folded = FoldForSearch(query);
  std::vector<ToneCell> hits;
  if (folded.empty()) return hits;
  if (!indexed_) Index();
  const auto searchMap = [&](int map) {
    for (const Entry& entry : entries_[static_cast<std::size_t>(map)]) {
      if (entry.folded.find(folded) != std::string::npos) hits.push_back({map, entry.program, entry.bank});
    }
  };
  if (currentMap >= 0 && currentMap < static_cast<int>(entries_.size())) searchMap(currentMap);
  for (const int map : kMapsInButtonOrder) {
    if (map != currentMap) searchMap(map);
  }
  return hits;
}

}  // namespace tonewell
