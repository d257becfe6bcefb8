/*
 * Converts UTF-16 to UTF-8 one character at a time, joining surrogate pairs first and replacing
 * halves that stand alone. Fixed fields are measured, then take the same path.
 */
#include "midi/Utf16Text.h"

namespace tonewell {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void Append(std::string& out, char32_t c) {
  const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // Each half carries ten bits: D83C DFB5 gives 0x10000 + 0xF000 + 0x3B5 = 0x1F3B5, which
      // Append writes as F0 9F 8E B5.
      Append(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      // Steps over the low half, which would otherwise be taken for a lone surrogate on the next
      // turn.
      ++i;
    } else if (IsHigh(unit) || IsLow(unit)) {
      Append(out, kReplacement);
    } else {
      Append(out, unit);
    }
  }
  return out;
}

std::string FixedFieldText(const char16_t* units, std::size_t capacity) {
  // The capacity is tested before the unit is read, so a full field without a NUL is not read past
  // its end.
  std::size_t length = 0;
  while (length < capacity && units[length] != u'\0') ++length;
  return Utf8FromUtf16(std::u16string_view(units, length));
}

}  // namespace tonewell
