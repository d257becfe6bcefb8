#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tonewell {

// UTF-8 of UTF-16 text, as Windows hands out names; a surrogate without its partner becomes
// U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// The text of a fixed field of `capacity` UTF-16 units, as the system's capability records
// hold a device's name: up to the first NUL, or the whole field when it has none (a longer
// name was cut to fit, perhaps between the two halves of a character).
std::string FixedFieldText(const char16_t* units, std::size_t capacity);

}  // namespace tonewell
