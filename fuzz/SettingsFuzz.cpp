// The settings file through a start and a close, whatever it holds: what Tonewell saved reads
// back as it was written, every line that is not Tonewell's is still there unchanged, and a
// second start and close leaves the file as the first did. An input whose last byte is odd
// also chooses the settings the close writes (the name from its front, the numbers from its
// end); the rest of it is the file.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Property.h"
#include "SettingsRoundTrip.h"
#include "app/StoredSettings.h"

namespace {

// One file in a folder of this process's own, removed when the process ends normally.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::string folder = (std::filesystem::temp_directory_path() / "tonewell-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) tonewell::fuzzing::Broken("no temporary folder");
    folder_ = folder;
  }
  ~TemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path path() const { return folder_ / "tonewell.ini"; }

 private:
  std::filesystem::path folder_;
};

// A line of the file ends at a line break and its value is read without blanks at its ends,
// so a name with either cannot come back as it was; the device lists give no such name.
bool FileCanHold(const std::string& name) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  if (name.find('\n') != std::string::npos) return false;
  return name.empty() || (!blank(name.front()) && !blank(name.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TemporaryFile file;
  FuzzedDataProvider input(data, size);
  std::optional<tonewell::StoredSettings> written;
  if (input.ConsumeBool()) {
    // What the window can give: a size within its limits (it cannot be made smaller than its
    // smallest size), a place anywhere, one of the maps.
    tonewell::StoredSettings s;
    s.height = input.ConsumeIntegralInRange(tonewell::kMinWindowHeight, tonewell::kMaxWindowHeight);
    s.width = input.ConsumeIntegralInRange(tonewell::kMinWindowWidth, tonewell::kMaxWindowWidth);
    s.top = input.ConsumeIntegral<int>();
    s.left = input.ConsumeIntegral<int>();
    s.deviceNumber = input.ConsumeIntegral<int>();
    s.map = input.ConsumeIntegralInRange(0, 4);
    s.deviceName = input.ConsumeRandomLengthString(80);
    if (!FileCanHold(s.deviceName)) return -1;
    written = s;
  }
  const std::string text = input.ConsumeRemainingBytesAsString();
  if (auto failure = tonewell::testing::CheckSettingsRoundTrip(file.path(), text, written)) {
    tonewell::fuzzing::Broken(*failure);
  }
  return 0;
}
