// Build step: checks the tone listing and writes it out as a C++ source file, so the program
// carries the listing without a file to lose, and a damaged listing stops the build with the
// position of its first fault.
//
// Usage: tonewell_embed_tones <listing> <generated .cpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

#include "catalogue/ToneListing.h"

namespace {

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
std::string SourceFor(const std::string& text) {
  std::string source =
      "// Generated from tones.txt at build time; edit that file instead.\n"
      "#include \"catalogue/ToneListingText.h\"\n\n"
      "namespace tonewell {\n\n"
      "namespace {\n"
      "constexpr char kText[] =\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    source += "    R\"tones(" + line + "\n)tones\"\n";
  }
  source +=
      "    \"\";\n"
      "}  // namespace\n\n"
      "std::string_view ToneListingText() { return {kText, sizeof kText - 1}; }\n\n"
      "}  // namespace tonewell\n";
  return source;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " <listing> <generated .cpp>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": error: cannot read the file\n";
    return 1;
  }
  std::ostringstream raw;
  raw << in.rdbuf();
  const std::string text = WithPlainLineEnds(raw.str());

  const tonewell::ToneListingResult result = tonewell::ParseToneListing(text);
  if (const auto* error = std::get_if<tonewell::ToneListingError>(&result)) {
    std::cerr << argv[1] << ':' << error->line << ':' << error->column << ": error: "
              << error->message << '\n';
    return 1;
  }

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << SourceFor(text);
  if (!out.flush()) {
    std::cerr << argv[2] << ": error: cannot write the file\n";
    return 1;
  }
  return 0;
}
