#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tonewell::testing {

// What a file holds, byte for byte; empty when it cannot be read. Opened by its wide name
// on Windows, as the program opens its files.
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tonewell::testing
