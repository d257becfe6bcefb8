/*
 * Parses listing text in one pass into a ToneTable, or into the first error with its line and
 * column. Read walks the lines, and ReadProgramLine checks the program number, then goes through
 * ReadBankEntry for tones or straight to ReadGroup for drum sets; ReadGroup fills the cells. They
 * share the cursor pos_, which stays between lineStart_ and lineEnd_ while a line is read. A step
 * that fails has already recorded its error through Fail, so its caller must return at once or a
 * later error would replace it.
 */
#include "catalogue/ToneListing.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tonewell {

namespace {

// Big enough to reserve the name lookup once for the complete listing.
constexpr std::size_t kExpectedNames = 2048;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits, the space and a little punctuation: everything else is a typing accident,
// and the quote, comma and semicolon would make the notation ambiguous.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) ||
         std::string_view(" .-:+'&/!").find(c) != std::string_view::npos;
}

// Printable ASCII is shown between apostrophes. Other bytes could garble the message and appear in
// hex, so the byte E9 becomes "byte 0xE9".
std::string Quoted(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string{'\'', c, '\''};
  constexpr std::string_view kHex = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// The tone listing names banks and has a line for every program; the drum set listing has
// one set per program and map, and lines only for the programs that name one.
enum class Shape { Tones, DrumSets };

// Good for one Read only: the cursor, names and error are not reset, and the result is moved out.
class ListingReader {
 public:
  ListingReader(std::string_view text, Shape shape) : text_(text), shape_(shape) {
    names_.reserve(kExpectedNames);
  }

  ToneListingResult Read() {
    int previous = 0;
    while (lineStart_ < text_.size()) {
      const std::size_t newline = text_.find('\n', lineStart_);
      lineEnd_ = newline == std::string_view::npos ? text_.size() : newline;
      pos_ = lineStart_;
      // An empty line is skipped but still counted, and previous carries the last program from
      // line to line.
      if (lineEnd_ > lineStart_ && !ReadProgramLine(previous)) break;
      if (newline == std::string_view::npos) break;
      lineStart_ = newline + 1;
      ++line_;
    }
    // Order and gaps are checked line by line, so only an early end is left to find here. If the
    // last program read is 126, the message names 127.
    if (!error_ && shape_ == Shape::Tones && previous < ToneTable::kPrograms) {
      Fail(text_.size(), "the listing ends before program " + std::to_string(previous + 1));
    }
    if (error_) return std::move(*error_);
    return std::move(table_);
  }

 private:
  bool ReadProgramLine(int& previous) {
    int program = 0;
    if (!Expect("- ") || !ReadNumber(program, "a program number")) return false;
    if (program < 1 || program > ToneTable::kPrograms) {
      return Fail(numberStart_, "program " + Written() + " out of range 1-128");
    }
    if (program == previous) {
      return Fail(numberStart_, "program " + std::to_string(program) + " given twice");
    }
    if (program < previous) {
      return Fail(numberStart_, "program " + std::to_string(program) + " after program " +
                                    std::to_string(previous) + ": programs must ascend");
    }
    // Only the tone listing must be without gaps: 25 followed by 27 fails here with 26 named as
    // missing, while the drum set listing may skip it.
    if (shape_ == Shape::Tones && program > previous + 1) {
      return Fail(numberStart_, "program " + std::to_string(previous + 1) +
                                    " missing before program " + std::to_string(program));
    }
    previous = program;
    if (!Expect(": ")) return false;
    if (shape_ == Shape::DrumSets) {
      do {
        if (!ReadGroup(program, 0)) return false;
      } while (Continues(", "));
      return AtLineEnd();
    }
    // Starting at -1 lets bank 0 pass as the first entry.
    int previousBank = -1;
    do {
      if (!ReadBankEntry(program, previousBank)) return false;
    } while (Continues("; "));
    return AtLineEnd();
  }

  bool ReadBankEntry(int program, int& previousBank) {
    int bank = 0;
    if (!ReadNumber(bank, "a bank number")) return false;
    // No lower check is needed, as ReadNumber takes no minus sign.
    if (bank >= ToneTable::kBanks) {
      return Fail(numberStart_, "bank " + Written() + " out of range 0-127");
    }
    if (bank == previousBank) {
      return Fail(numberStart_, "bank " + std::to_string(bank) + " given twice");
    }
    if (bank < previousBank) {
      return Fail(numberStart_, "bank " + std::to_string(bank) + " after bank " +
                                    std::to_string(previousBank) + ": banks must ascend");
    }
    previousBank = bank;
    if (!Expect(" ")) return false;
    do {
      if (!ReadGroup(program, bank)) return false;
    } while (Continues(", "));
    return true;
  }

  bool ReadGroup(int program, int bank) {
    const std::size_t open = pos_;
    if (!Expect("\"")) return false;
    // Cutting the text at lineEnd_ keeps an unclosed quote from pairing with one on a later line.
    const std::size_t close = text_.substr(0, lineEnd_).find('"', open + 1);
    if (close == std::string_view::npos) return Fail(open, "unterminated name");
    const std::string_view name = text_.substr(open + 1, close - open - 1);
    if (name.empty()) return Fail(open, "empty name");
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (!IsNameCharacter(name[i])) {
        return Fail(open + 1 + i, Quoted(name[i]) + " is not allowed in a name");
      }
    }
    const std::optional<std::uint16_t> number = NameNumber(name, open);
    if (!number) return false;
    pos_ = close + 1;
    if (!Expect(" ")) return false;
    if (pos_ >= lineEnd_ || !IsDigit(text_[pos_])) return Fail(pos_, "expected map digits");
    int previousMap = -1;
    for (; pos_ < lineEnd_ && IsDigit(text_[pos_]); ++pos_) {
      const int map = text_[pos_] - '0';
      if (map >= ToneTable::kMaps) {
        return Fail(pos_, "unknown map digit '" + std::to_string(map) + "' (maps are 0-4)");
      }
      // Repeats are caught across groups as well as within one: after "A" 12, a group "B" 2 finds
      // map 2 already named. This comes before the order check, so the digits 11 are reported as a
      // cell given twice.
      if (table_.IsNamed(program, bank, map)) {
        const std::string where = shape_ == Shape::Tones ? ", bank " + std::to_string(bank) : "";
        return Fail(pos_, "cell given twice: program " + std::to_string(program) + where +
                              ", map " + std::to_string(map));
      }
      if (map < previousMap) return Fail(pos_, "map digits must ascend");
      previousMap = map;
      table_.SetCell(program, bank, map, *number);
    }
    return true;
  }

  // The number of a name, stored on its first appearance.
  std::optional<std::uint16_t> NameNumber(std::string_view name, std::size_t at) {
    // The 0 only holds the place until AddName supplies the number. The size is tested before
    // that, because a number beyond kMaxNames would not fit the 16 bits of a cell.
    const auto [entry, isNew] = names_.try_emplace(name, 0);
    if (isNew) {
      if (names_.size() > ToneTable::kMaxNames) {
        Fail(at, "more than " + std::to_string(ToneTable::kMaxNames) + " different names");
        return std::nullopt;
      }
      entry->second = table_.AddName(name);
    }
    return entry->second;
  }

  bool ReadNumber(int& value, const char* what) {
    numberStart_ = pos_;
    if (pos_ >= lineEnd_ || !IsDigit(text_[pos_])) {
      return Fail(pos_, std::string("expected ") + what);
    }
    value = 0;
    // Capped, so that a long run of digits is out of range rather than overflowing.
    for (; pos_ < lineEnd_ && IsDigit(text_[pos_]); ++pos_) {
      // The largest intermediate value is 99999 * 10 + 9 = 999999, which fits an int.
      value = std::min(value * 10 + (text_[pos_] - '0'), 99999);
    }
    return true;
  }

  // The number just read, as the listing writes it.
  std::string Written() const {
    // Taken from the text and not from the value, which may be capped: 1234567 is quoted in full.
    // Call it before pos_ moves on.
    return std::string(text_.substr(numberStart_, pos_ - numberStart_));
  }

  bool Expect(std::string_view literal) {
    if (Continues(literal)) return true;
    return Fail(pos_, "expected \"" + std::string(literal) + "\"");
  }

  // Consumes the separator if it comes next.
  bool Continues(std::string_view separator) {
    // The first cut hides the following lines and the second starts at the cursor. A pos_ beyond
    // lineEnd_ would make substr throw.
    if (text_.substr(0, lineEnd_).substr(pos_).starts_with(separator)) {
      pos_ += separator.size();
      return true;
    }
    return false;
  }

  bool AtLineEnd() {
    if (pos_ == lineEnd_) return true;
    return Fail(pos_, "expected \", \", \"; \" or the end of the line");
  }

  bool Fail(std::size_t at, std::string message) {
    // Columns count bytes from 1: offset 12 in a line that starts at offset 10 is column 3.
    error_ = ToneListingError{line_, static_cast<int>(at - lineStart_) + 1, std::move(message)};
    return false;
  }

  std::string_view text_;
  Shape shape_;
  std::size_t lineStart_ = 0;
  std::size_t lineEnd_ = 0;
  std::size_t pos_ = 0;
  std::size_t numberStart_ = 0;
  int line_ = 1;
  ToneTable table_;
  // Keys view the text being read, which outlives the reader.
  std::unordered_map<std::string_view, std::uint16_t> names_;
  std::optional<ToneListingError> error_;
};

}  // namespace

ToneListingResult ParseToneListing(std::string_view text) {
  return ListingReader(text, Shape::Tones).Read();
}

ToneListingResult ParseDrumSetListing(std::string_view text) {
  return ListingReader(text, Shape::DrumSets).Read();
}

}  // namespace tonewell
