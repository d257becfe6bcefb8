// Build step: checks a listing (the tones or the drum sets) and writes it out as a C++ source
// file, so the program carries the listing without a file to lose, and a damaged listing stops
// the build with the position of its first fault.
//
// Usage: tonewell_embed_listing tones|drum-sets <listing> <generated .cpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

#include "catalogue/ToneListing.h"

namespace {

// What each kind of listing is read with, and the function through which the program gets it.
struct ListingKind {
  std::string_view argument;
  tonewell::ToneListingResult (*parse)(std::string_view);
  const char* header;
  const char* function;
};

constexpr ListingKind kKinds[] = {
    {"tones", &tonewell::ParseToneListing, "catalogue/ToneListingText.h", "ToneListingText"},
    {"drum-sets", &tonewell::ParseDrumSetListing, "catalogue/DrumSetListingText.h",
     "DrumSetListingText"},
};

// Line ends as a Windows checkout may have written them are read as plain ones.
std::string WithPlainLineEnds(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

// One raw string literal per line keeps every literal short enough for every compiler. The
// delimiter cannot occur in a listing that parsed, as names hold no parenthesis.
std::string SourceFor(const ListingKind& kind, const std::string& file, const std::string& text) {
  std::string source = "// Generated from " + file + " at build time; edit that file instead.\n";
  source += std::string("#include \"") + kind.header + "\"\n\n";
  source += "namespace tonewell {\n\nnamespace {\nconstexpr char kText[] =\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    source += "    R\"tones(" + line + "\n)tones\"\n";
  }
  source += "    \"\";\n}  // namespace\n\n";
  source += std::string("std::string_view ") + kind.function +
            "() { return {kText, sizeof kText - 1}; }\n\n}  // namespace tonewell\n";
  return source;
}

}  // namespace

int main(int argc, char** argv) {
  const ListingKind* kind = nullptr;
  for (const ListingKind& k : kKinds) {
    if (argc == 4 && k.argument == argv[1]) kind = &k;
  }
  if (kind == nullptr) {
    std::cerr << "usage: " << argv[0] << " tones|drum-sets <listing> <generated .cpp>\n";
    return 2;
  }
  const char* listing = argv[2];
  const char* generated = argv[3];
  std::ifstream in(listing, std::ios::binary);
  if (!in) {
    std::cerr << listing << ": error: cannot read the file\n";
    return 1;
  }
  std::ostringstream raw;
  raw << in.rdbuf();
  const std::string text = WithPlainLineEnds(raw.str());

  const tonewell::ToneListingResult result = kind->parse(text);
  if (const auto* error = std::get_if<tonewell::ToneListingError>(&result)) {
    std::cerr << listing << ':' << error->line << ':' << error->column << ": error: "
              << error->message << '\n';
    return 1;
  }

  std::ofstream out(generated, std::ios::binary | std::ios::trunc);
  out << SourceFor(*kind, std::filesystem::path(listing).filename().string(), text);
  if (!out.flush()) {
    std::cerr << generated << ": error: cannot write the file\n";
    return 1;
  }
  return 0;
}
