#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tonewell {

// The text of an INI file, kept as the lines it was read as and edited in place: setting an
// entry rewrites that entry's line alone, or adds one, so every other line (other sections,
// other keys, comments, lines that are no INI at all, NUL bytes included) stays byte for byte.
//
// A line is a section header ("[name]", spaces around allowed), an entry ("key=value", spaces
// around both trimmed), or anything else, which is kept and otherwise ignored: comments
// (";", "#"), lines without "=", and "[" lines without "]". The entries after such a broken
// header belong to no section that can be named. Lines end at "\n" ("\r\n" too); a UTF-8 byte
// order mark before the first line is kept and skipped. Section and key names match without
// regard to the letter case of A to Z. A section may appear more than once; the first entry
// of a key in any of them is the one read and written.
class SettingsText {
 public:
  explicit SettingsText(std::string_view text = {});

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The entry's line becomes "key=value", the key spelled as the file spelled it. A missing
  // key goes after the last entry of the section's first appearance, a missing section at the
  // end of the text. Line breaks in the value would start new lines, so they become spaces.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Takes out every entry of the key in the section, wherever the section appears; the
  // other lines stay as they are.
  void Remove(std::string_view section, std::string_view key);
  // Every entry of the section, in the order of the file, the section's later appearances
  // included: the key as the file spells it, and the value.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

  std::string Text() const;

 private:
  enum class Kind { Other, Header, BrokenHeader, Entry };
  struct Line {
    std::string content;  // without its line break
    std::string ending;   // "\n", "\r\n"; for a last line without one "\r" or empty
    Kind kind = Kind::Other;
    std::string name;  // the section of a header, the key of an entry
    std::string value;
  };

  void Classify(Line& line, bool first) const;
  // The first entry of the key in the section, or npos.
  std::size_t FindEntry(std::string_view section, std::string_view key) const;
  // Calls `visit(index)` for each entry line of the section, in order.
  template <typename Visit>
  void ForEachEntry(std::string_view section, Visit visit) const;
  std::string_view Newline() const;

  std::vector<Line> lines_;
};

}  // namespace tonewell
