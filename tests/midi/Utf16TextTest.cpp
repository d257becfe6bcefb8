/*
 * Checks how a fixed field of 32 UTF-16 units becomes a string: reading stops at the first NUL or
 * at the field's end, and half a surrogate pair turns into U+FFFD.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

#include "midi/Utf16Text.h"

namespace tonewell {
namespace {

// A name field of 32 units, as a device's capability record holds it.
using Field = std::array<char16_t, 32>;

// The field starts zeroed, so a short text is followed by NULs. A longer one is cut at 32 units
// and has none: the 36 units of "full field" lose their last four.
Field FieldOf(std::u16string_view text) {
  Field field{};
  for (std::size_t i = 0; i < text.size() && i < field.size(); ++i) field[i] = text[i];
  return field;
}

struct FieldCase {
  const char* what;
  std::u16string units;
  std::string shown;
};

// googletest finds this by argument lookup and prints the case's label in failures.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.what; }

class FixedFieldTextTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FixedFieldTextTest, ShowsTheNameUpToItsEnd) {
  const Field field = FieldOf(GetParam().units);
  EXPECT_EQ(FixedFieldText(field.data(), field.size()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FixedFieldTextTest,
    ::testing::Values(
        FieldCase{"ascii", u"USB MIDI Interface", "USB MIDI Interface"},
        FieldCase{"japanese", u"ＳＣ－８８Ｐｒｏ 音源", "ＳＣ－８８Ｐｒｏ 音源"},
        FieldCase{"accents", u"Ünïcödé Synth", "Ünïcödé Synth"},
        FieldCase{"a pair", u"Keys \U0001F3B9", "Keys \U0001F3B9"},
        FieldCase{"empty", u"", ""},
        FieldCase{"stops at the first nul", std::u16string(u"Out A\0Out B", 11), "Out A"},
        // Every unit used and no NUL: the whole field, nothing beyond it.
        FieldCase{"full field", u"0123456789abcdefghijklmnopqrstuvWXYZ", "0123456789abcdefghijklmnopqrstuv"},
        // The field ends between the halves of a pair.
        FieldCase{"pair cut by the end",
                  u"0123456789abcdefghijklmnopqrstu\U0001F3B9", "0123456789abcdefghijklmnopqrstu\uFFFD"},
        FieldCase{"lone low half", u"a\xDC00z", "a\uFFFDz"},
        FieldCase{"high half before a letter", u"a\xD800z", "a\uFFFDz"}),
    [](const auto& tested) {
      std::string name;
      // Test names may hold letters, digits and underscores, so "a pair" becomes "a_pair". The
      // cast matters because isalnum is undefined for negative values.
      for (const char c : std::string(tested.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace tonewell
