/*
 * Checks where a loadable module is looked for and how LoadModuleWith walks a list of candidates.
 * It takes the first file that loads and has the wanted entry, and adds a line to `failures` for
 * each candidate it passed over. The tests use the real module built beside this program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/Modules.h"

namespace tonewell {
namespace {

namespace fs = std::filesystem;

// The folder of this test program, where the build puts the test module.
fs::path TestFolder() {
#ifdef _WIN32
  // Taken from the program's own path, so the result does not depend on the folder the tests are
  // started from.
  wchar_t path[MAX_PATH];
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
#else
  return fs::canonical("/proc/self/exe").parent_path();
#endif
}

using Entry = int (*)();

class ModulesTest : public ::testing::Test {
 protected:
  // `module` is built from `folder`, so their order of declaration matters.
  const fs::path folder = TestFolder();
  const fs::path module = folder / ModuleFileName("tonewell-test-module");
  std::vector<std::string> failures;
};

TEST_F(ModulesTest, AModuleIsLookedForBesideTheProgramThenInTheInstallsFolder) {
  const std::vector<fs::path> places = ModulePlaces(folder, "tonewell-synth");
  ASSERT_EQ(places.size(), 2u);
#ifdef _WIN32
  EXPECT_EQ(places[0], folder / "tonewell-synth.dll");
#else
  EXPECT_EQ(places[0], folder / "tonewell-synth.so");
#endif
  EXPECT_EQ(places[1].filename(), places[0].filename());
  EXPECT_NE(places[1].parent_path(), folder);
  EXPECT_TRUE(places[1].is_absolute());
}

TEST_F(ModulesTest, TheFirstPlaceWithTheEntryIsTakenAndTheOnesBeforeItAreNamed) {
  ASSERT_TRUE(fs::is_regular_file(module)) << module;
  const fs::path garbage = folder / ModuleFileName("tonewell-not-a-module");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // loading is tried.
  std::ofstream(garbage) << "not a library";
  const fs::path missing = folder / "nonexistent" / module.filename();
  // The real module by its bare name, from the folder it lies in: never loaded that way.
  const fs::path started = fs::current_path();
  // From this folder the bare name does point to an existing file, so its rejection cannot be put
  // down to a missing one.
  fs::current_path(folder);
  const auto loaded =
      LoadModuleWith({garbage, module.filename(), missing, module}, "tonewell_test_entry", failures);
  // Restored before the ASSERT, which may leave the test early and would strand later tests in
  // this folder.
  fs::current_path(started);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(reinterpret_cast<Entry>(loaded->Find("tonewell_test_entry"))(), 42);
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_NE(failures[0].find(garbage.filename().string()), std::string::npos) << failures[0];
  EXPECT_NE(failures[1].find(module.filename().string()), std::string::npos) << failures[1];
  EXPECT_NE(failures[2].find("nonexistent"), std::string::npos) << failures[2];
}

TEST_F(ModulesTest, AModuleWithoutTheEntryGivesNothingAndIsNamed) {
  EXPECT_FALSE(LoadModuleWith({module}, "tonewell_no_such_entry", failures).has_value());
  // Loading the file is not enough: a missing entry counts as a failure and is recorded by the
  // path alone.
  EXPECT_EQ(failures, std::vector<std::string>{module.string()});
}

}  // namespace
}  // namespace tonewell
