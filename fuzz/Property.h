#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tonewell::fuzzing {

// A property the input broke: said on stderr, then abort(), so that libFuzzer stops, keeps
// the input as a crash artifact and ends with an error.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Require(bool holds, const std::string& what) {
  if (!holds) Broken(what);
}

}  // namespace tonewell::fuzzing
