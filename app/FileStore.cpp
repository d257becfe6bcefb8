#include "app/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tonewell {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

// The few calls that differ between the systems. On Windows every name goes to the system
// as the wide string it is, never through the ANSI code page, which cannot spell most
// folder names of the world.
#ifdef _WIN32

using Stat = struct _stat64;

int OpenForReading(const fs::path& path) {
  int fd = -1;
  errno = _wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0);
  return fd;
}

// Windows does not follow a link for an exclusive create either.
int CreateExclusive(const fs::path& path, fs::perms) {
  int fd = -1;
  errno = _wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW,
                    _S_IREAD | _S_IWRITE);
  return fd;
}

bool StatBefore(const fs::path& path, Stat& stat) { return _wstat64(path.c_str(), &stat) == 0; }
bool StatOpen(int fd, Stat& stat) { return _fstat64(fd, &stat) == 0; }
bool IsRegular(const Stat& stat) { return (stat.st_mode & _S_IFMT) == _S_IFREG; }
long long ReadSome(int fd, char* buffer, std::size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(size));
}
long long WriteSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size));
}
bool Flush(int fd) { return _commit(fd) == 0; }
bool Close(int fd) { return _close(fd) == 0; }

// A file that another program holds open without letting others delete it (a sync client,
// a virus scanner) cannot be replaced: the move fails and the old file stays.
std::optional<std::string> RenameOver(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return std::nullopt;
  }
  return std::system_category().message(static_cast<int>(GetLastError()));
}

// The write-through move has put the folder's entry on disk.
std::optional<std::string> FlushFolder(const fs::path&) { return std::nullopt; }

#else

using Stat = struct stat;

int OpenForReading(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Made with the old file's permissions, as far as the process's umask lets them through, so
// that a private file is never readable by others while it is written; the full mode is set
// on the open file before anything is written into it.
int CreateExclusive(const fs::path& path, fs::perms mode) {
  const bool kept = mode != fs::perms::unknown;
  const auto bits = static_cast<mode_t>(kept ? mode & fs::perms::mask : fs::perms(0666));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, bits & 0777);
  // A file system without modes (FAT) refuses this; the file then has what it can have.
  if (fd >= 0 && kept) (void)::fchmod(fd, bits);
  return fd;
}

// Before opening, so that a device is not even opened: opening some has effects of its own.
bool StatBefore(const fs::path& path, Stat& stat) { return ::stat(path.c_str(), &stat) == 0; }
bool StatOpen(int fd, Stat& stat) { return ::fstat(fd, &stat) == 0; }
bool IsRegular(const Stat& stat) { return S_ISREG(stat.st_mode); }
long long ReadSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long long WriteSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
bool Flush(int fd) { return ::fsync(fd) == 0; }
bool Close(int fd) { return ::close(fd) == 0; }

std::optional<std::string> RenameOver(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
  return Reason(errno);
}

// The rename is only lasting once the folder that holds both names is on disk.
std::optional<std::string> FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  // Some file systems cannot flush a folder; their renames are as lasting as they get.
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(fd);
  if (!flushed) return Reason(error);
  return std::nullopt;
}

#endif

// The file a chain of links ends at; the path itself when it is no link.
fs::path FinalTarget(fs::path path, std::error_code& error) {
  // As many links as the system follows itself before it gives up.
  for (int links = 0; links <= 40; ++links) {
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) error.clear();
    if (error) return {};
    if (status.type() != fs::file_type::symlink) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return {};
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

// ".tonewell.ini.Xy3kQ9aB.tmp" beside the file: hidden, and plainly a leftover should a
// crash ever leave one.
fs::path TemporaryName(const fs::path& file) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string letters;
  for (int i = 0; i < 8; ++i) letters += kLetters[pick(device)];
  fs::path name = ".";
  name += file.filename();
  name += "." + letters + ".tmp";
  return file.parent_path() / name;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const long long n = WriteSome(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

FileContents ReadBoundedFile(const fs::path& path, std::size_t limit) {
  auto refused = [](std::string reason) { return FileContents{{}, std::move(reason)}; };
  const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
  Stat before{};
  if (!StatBefore(path, before)) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return refused(Reason(errno));
  }
  if (!IsRegular(before)) return refused("not a regular file");
  if (static_cast<unsigned long long>(before.st_size) > limit) return refused(tooLarge);
  const int fd = OpenForReading(path);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return refused(Reason(errno));
  }
  FileContents contents;
  // The name may have been given to something else since it was looked at.
  Stat opened{};
  if (!StatOpen(fd, opened) || !IsRegular(opened)) {
    contents.failure = "not a regular file";
  } else {
    // Up to one byte beyond the limit, which tells a file that has grown since.
    char buffer[65536];
    while (contents.data.size() <= limit) {
      const long long n = ReadSome(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) contents.failure = Reason(errno);
      if (n <= 0) break;
      contents.data.append(buffer, static_cast<std::size_t>(n));
    }
    if (!contents.failure && contents.data.size() > limit) contents.failure = tooLarge;
    if (contents.failure) contents.data.clear();
  }
  Close(fd);
  return contents;
}

std::optional<std::string> ReplaceFileContents(const fs::path& path, std::string_view data) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error) return error.message();
  const fs::path target = FinalTarget(path, error);
  if (error) return error.message();
  const fs::file_status old = fs::status(target, error);
  const fs::perms mode = !error && fs::is_regular_file(old) ? old.permissions() : fs::perms::unknown;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  fs::path temporary;
  int fd = -1;
  // Another program may have taken a name a moment ago; a new one is drawn.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(target);
    fd = CreateExclusive(temporary, mode);
    if (fd < 0 && errno != EEXIST) return Reason(errno);
  }
  if (fd < 0) return Reason(EEXIST);

  bool written = WriteAll(fd, data) && Flush(fd);
  int writeError = errno;
  if (!Close(fd) && written) {
    written = false;
    writeError = errno;
  }
  std::optional<std::string> failure;
  if (!written) {
    failure = Reason(writeError);
  } else {
    failure = RenameOver(temporary, target);
  }
  if (failure) {
    fs::remove(temporary, error);
    return failure;
  }
  return FlushFolder(folder);
}

}  // namespace tonewell
