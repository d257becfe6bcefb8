/*
 * Keeps an in-memory list of tones in step with stored text lines. The constructor parses the key
 * of each line into a cell, and Add and Remove then change both the list and the lines. New lines
 * get the one spelling FavoriteKey writes, but ParseFavoriteKey accepts others too, so lines are
 * matched by the cell they parse to and not by their text.
 */
#include "catalogue/Favorites.h"

#include <algorithm>
#include <charconv>

namespace tonewell {
namespace {

// A decimal number within [low, high] and nothing else.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end check is what refuses
  // "16x". A leading zero passes: "026" gives 26.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::string FavoriteKey(const ToneCell& cell) {
  return std::string(MapName(cell.map)) + " " + std::to_string(cell.program) + "-" +
         std::to_string(cell.bank);
}

std::optional<ToneCell> ParseFavoriteKey(const std::string& key) {
  const std::size_t space = key.find(' ');
  if (space == std::string::npos) return std::nullopt;
  const std::string_view numbers = std::string_view(key).substr(space + 1);
  // Searched only after the space, because a map name such as "SC-88Pro" holds a dash of its own.
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> map = MapOfName(std::string_view(key).substr(0, space));
  const std::optional<int> program = Number(numbers.substr(0, dash), 1, 128);
  const std::optional<int> bank = Number(numbers.substr(dash + 1), 0, 127);
  if (!map || !program || !bank) return std::nullopt;
  return ToneCell{*map, *program, *bank};
}

Favorites::Favorites(FavoriteLines& lines) : lines_(lines) {
  for (const auto& [key, value] : lines_.Read()) {
    const std::optional<ToneCell> cell = ParseFavoriteKey(key);
    // Two spellings of one tone give a single entry, at the place of the first.
    if (cell && !Contains(*cell)) tones_.push_back(*cell);
  }
}

bool Favorites::Contains(const ToneCell& cell) const {
  return std::find(tones_.begin(), tones_.end(), cell) != tones_.end();
}

bool Favorites::Add(const ToneCell& cell, const ToneCatalogue& catalogue) {
  if (Contains(cell)) return false;
  tones_.push_back(cell);
  lines_.Write(FavoriteKey(cell), std::string(catalogue.ToneName(cell.program, cell.bank, cell.map)));
  return true;
}

void Favorites::Remove(const ToneCell& cell) {
  const auto found = std::find(tones_.begin(), tones_.end(), cell);
  if (found == tones_.end()) return;
  tones_.erase(found);
  // Every line naming the tone goes, however the file spells it ("sc-88pro 026-16").
  for (const auto& [key, value] : lines_.Read()) {
    // Read returned its own vector, so deleting lines does not disturb the loop. A key that does
    // not parse never equals the tone, and its line stays.
    if (ParseFavoriteKey(key) == cell) lines_.Delete(key);
  }
}

}  // namespace tonewell
