#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tonewell {

// What reading a file gave: its bytes, or the reason it was not read. A missing file reads
// as an empty one.
struct FileContents {
  std::string data;
  std::optional<std::string> failure;
};

// Reads a regular file of at most `limit` bytes, following links. Anything else (a folder, a
// FIFO, a device, a file that is or grows larger) is refused unread: the file is opened
// without blocking, so neither a FIFO without a writer nor an endless device holds the
// caller up or fills its memory.
FileContents ReadBoundedFile(const std::filesystem::path& path, std::size_t limit);

// Puts `data` in place of the file at `path` so that the old file stays whole until the new
// one is complete on disk: a new temporary file of a name of its own is created exclusively
// beside it (so two programs saving at once never share one, and a link planted under such a
// name is never followed), written, flushed to disk and renamed over the old one, and the
// folder is flushed too. A file that is a link has its target replaced, in the target's
// folder, and stays a link. The new file keeps the old one's mode; a new one gets the usual
// mode the process creates files with. A missing folder of `path` is made. The reason on
// failure, with the old file as it was and no temporary file left behind.
std::optional<std::string> ReplaceFileContents(const std::filesystem::path& path, std::string_view data);

}  // namespace tonewell
