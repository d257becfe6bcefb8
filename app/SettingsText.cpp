/*
 * Splits a text into lines, each kept as its raw content and line break together with what it was
 * parsed as. Lookups walk the parsed part, while the output is joined from the raw part, so an
 * untouched line comes out as it went in. Code that changes a line's content has to classify it
 * again, or the two parts disagree.
 */
#include "app/SettingsText.h"

#include <algorithm>

namespace tonewell {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The CR counts as a space, so a line ending in two of them before its LF still gives a clean
// value: "a=1\r\r\n" reads as 1.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Works on bytes and ignores the locale, so the bytes of a UTF-8 letter beyond ASCII must match
// exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

SettingsText::SettingsText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Line line;
    if (end == std::string_view::npos) {
      // A file cut between the CR and the LF of its last line break keeps the CR as the
      // start of that break, to be completed when a line follows.
      const bool cr = text.ends_with('\r');
      line.content = text.substr(0, cr ? text.size() - 1 : text.size());
      line.ending = cr ? "\r" : "";
      text = {};
    } else {
      const bool crlf = end > 0 && text[end - 1] == '\r';
      line.content = text.substr(0, crlf ? end - 1 : end);
      line.ending = crlf ? "\r\n" : "\n";
      text.remove_prefix(end + 1);
    }
    // True for the first line alone, the one place where a byte order mark is skipped.
    Classify(line, lines_.empty());
    lines_.push_back(std::move(line));
  }
}

// Derives kind, name and value afresh from the content, which it leaves alone. "  Top = 5 " gives
// the name "Top" and the value "5"; only the first "=" divides, so "a=b=c" gives "a" and "b=c".
void SettingsText::Classify(Line& line, bool first) const {
  std::string_view s = line.content;
  if (first && s.starts_with(kByteOrderMark)) s.remove_prefix(kByteOrderMark.size());
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  line.kind = Kind::Other;
  line.name.clear();
  line.value.clear();
  if (s.starts_with('[')) {
    const std::size_t close = s.find(']');
    if (close == std::string_view::npos) {
      line.kind = Kind::BrokenHeader;
    } else {
      line.kind = Kind::Header;
      // In "[dev]" the bracket closes at 4, so the name is the 3 characters from 1. Text after the
      // bracket is ignored.
      line.name = Trim(s.substr(1, close - 1));
    }
    return;
  }
  if (s.starts_with(';') || s.starts_with('#')) return;
  const std::size_t equals = s.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Trim(s.substr(0, equals));
  if (key.empty()) return;
  line.kind = Kind::Entry;
  line.name = key;
  line.value = Trim(s.substr(equals + 1));
}

// The visitor returns true to go on and false to stop. It must not add or remove lines, as the
// walk holds an index and a reference into them.
template <typename Visit>
void SettingsText::ForEachEntry(std::string_view section, Visit visit) const {
  // Lines before the first header form the section without a name.
  bool inSection = section.empty();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Header) inSection = SameName(line.name, section);
    if (line.kind == Kind::BrokenHeader) inSection = false;
    if (line.kind == Kind::Entry && inSection && !visit(i)) return;
  }
}

std::size_t SettingsText::FindEntry(std::string_view section, std::string_view key) const {
  std::size_t found = std::string::npos;
  ForEachEntry(section, [&](std::size_t i) {
    if (!SameName(lines_[i].name, key)) return true;
    found = i;
    return false;
  });
  return found;
}

void SettingsText::Remove(std::string_view section, std::string_view key) {
  std::vector<std::size_t> doomed;
  ForEachEntry(section, [&](std::size_t i) {
    if (SameName(lines_[i].name, key)) doomed.push_back(i);
    return true;
  });
  for (auto i = doomed.rbegin(); i != doomed.rend(); ++i) {
    // A byte order mark on the first line stays at the start of the file.
    if (*i == 0 && lines_[0].content.starts_with(kByteOrderMark) && lines_.size() > 1) {
      lines_[1].content.insert(0, kByteOrderMark);
      // Classified as the first line, which it is about to become; otherwise the mark would count
      // as part of its key or hide its header.
      Classify(lines_[1], true);
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*i));
  }
}

std::vector<std::pair<std::string, std::string>> SettingsText::Entries(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  ForEachEntry(section, [&](std::size_t i) {
    entries.emplace_back(lines_[i].name, lines_[i].value);
    return true;
  });
  return entries;
}

std::optional<std::string> SettingsText::Value(std::string_view section, std::string_view key) const {
  const std::size_t i = FindEntry(section, key);
  if (i == std::string::npos) return std::nullopt;
  return lines_[i].value;
}

void SettingsText::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string oneLine(value);
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');

  if (const std::size_t i = FindEntry(section, key); i != std::string::npos) {
    Line& line = lines_[i];
    // The name was stored without the mark, so a line rebuilt from it needs the mark put back.
    const bool marked = i == 0 && line.content.starts_with(kByteOrderMark);
    line.content = (marked ? std::string(kByteOrderMark) : std::string()) + line.name + "=" + oneLine;
    Classify(line, i == 0);
    return;
  }

  // Where the section first appears: after its last entry, or right after its header.
  std::size_t at = std::string::npos;
  bool inSection = section.empty();
  if (inSection) at = 0;
  // With "[window]", "Top=5", an empty line and "[dev]", the place moves to 1 after the header and
  // 2 after the entry, and the walk ends at "[dev]". The new entry thus lands before the empty
  // line, which goes on separating the sections.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Header || line.kind == Kind::BrokenHeader) {
      if (inSection) break;
      inSection = line.kind == Kind::Header && SameName(line.name, section);
      if (inSection) at = i + 1;
    } else if (inSection && line.kind == Kind::Entry) {
      at = i + 1;
    }
  }

  // A copy, because the view points into a stored line, whose ending may change and which the
  // insertion may move.
  const std::string newline(Newline());
  std::vector<Line> added;
  auto add = [&added, &newline](std::string content) {
    added.emplace_back();
    added.back().content = std::move(content);
    added.back().ending = newline;
  };
  if (at == std::string::npos) {
    at = lines_.size();
    // An empty line sets the new section apart, unless the text is empty or already ends in a
    // blank line.
    if (!lines_.empty() && !Trim(lines_.back().content).empty()) add("");
    add("[" + std::string(section) + "]");
  }
  add(std::string(key) + "=" + oneLine);
  // A last line without a whole line break gets one before anything follows it.
  if (at == lines_.size() && !lines_.empty() && !lines_.back().ending.ends_with('\n')) {
    // A lone CR is completed to CRLF, even where the other lines end in LF.
    lines_.back().ending = lines_.back().ending.empty() ? newline : "\r\n";
  }
  // Without this the new lines would stay of kind Other: lookups would miss the entry, and setting
  // it again would add a second one.
  for (Line& line : added) Classify(line, false);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

// The first whole line break decides for added lines, also in a text that mixes both kinds.
std::string_view SettingsText::Newline() const {
  for (const Line& line : lines_) {
    if (line.ending.ends_with('\n')) return line.ending;
  }
  return "\n";
}

std::string SettingsText::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.content + line.ending;
  return text;
}

}  // namespace tonewell
