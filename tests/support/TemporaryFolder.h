#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace tonewell::testing {

// A new, empty folder of the test's own under the system's temporary folder, removed with
// everything in it when the object goes.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& purpose) {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = std::filesystem::temp_directory_path() /
              ("tonewell-" + purpose + "-" + std::to_string(device()));
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::filesystem::filesystem_error("no new temporary folder", path_, std::error_code());
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tonewell::testing
