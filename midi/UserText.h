#pragma once

#include <string>

namespace tonewell {

// The texts the user reads are written in Japanese, the language Tonewell speaks unless it is
// told otherwise, each filed under a context as Qt's translation tools file texts (lupdate is
// told that Translated is `translate` and Untranslated is QT_TRANSLATE_NOOP), so that a
// language is added as one translation file. The window installs the translator of the
// language chosen; without one every text stays as written.

// Marks `text`, which is shown elsewhere through Translated, for the translation tools.
constexpr const char* Untranslated(const char* /*context*/, const char* text) { return text; }

// `text` in the user's language: the installed translator's form of it, else as written.
std::string Translated(const char* context, const char* text);
std::string Translated(const char* context, const std::string& text);
// `text` with its "%1" replaced by `argument` (a name, a path), wherever a translation put it.
std::string WithArgument(std::string text, const std::string& argument);

// Gives the translation of `text` filed under `context`, or `text` itself.
using Translator = std::string (*)(const char* context, const char* text);
// Installed once before any text is shown; nullptr for none.
void UseTranslator(Translator translator);
Translator InstalledTranslator();

}  // namespace tonewell
