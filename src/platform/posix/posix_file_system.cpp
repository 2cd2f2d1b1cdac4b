#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tavrin {

namespace {

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whole files are Tavrin's own (configuration, skins, buttons, the trace log): private to the
// user; appended files are outputs other programs read.
constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kSharedFile = 0644;
constexpr mode_t kPrivateDirectory = 0700;

const char* const kNotRegular = "not a regular file";

bool write_with_flags(const std::string& path, const std::string& bytes, int flags, bool sync,
                      mode_t mode) {
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes);
  if (ok && sync) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

// Only regular files are read: a named pipe would block for ever and a device
// such as /dev/zero never ends. Opening without blocking keeps a pipe from
// holding the open itself.
std::optional<std::string> PosixFileSystem::read_range(const std::string& path, int64_t offset,
                                                       size_t length) const {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return read_failed(std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || offset < 0) {
    const std::string reason = !S_ISREG(info.st_mode) ? kNotRegular : std::strerror(EINVAL);
    ::close(fd);
    return read_failed(reason);
  }
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < length) {
    const size_t wanted = std::min(sizeof buffer, length - bytes.size());
    const ssize_t n =
        ::pread(fd, buffer, wanted, static_cast<off_t>(offset) + static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string reason = std::strerror(errno);
      ::close(fd);
      return read_failed(reason);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> PosixFileSystem::read(const std::string& path) const {
  return read_range(path, 0, std::numeric_limits<size_t>::max());
}

bool PosixFileSystem::failed() {
  error_ = std::strerror(errno);
  return false;
}

std::nullopt_t PosixFileSystem::read_failed(std::string reason) const {
  error_ = std::move(reason);
  return std::nullopt;
}

bool PosixFileSystem::write(const std::string& path, const std::string& bytes) {
  return write_with_flags(path, bytes, O_TRUNC, true, kPrivateFile) || failed();
}

bool PosixFileSystem::append(const std::string& path, const std::string& bytes) {
  return write_with_flags(path, bytes, O_APPEND, false, kSharedFile) || failed();
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 || failed();
}

bool PosixFileSystem::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || failed();
}

bool PosixFileSystem::create_directory(const std::string& path) {
  if (::mkdir(path.c_str(), kPrivateDirectory) == 0) return true;
  if (errno == EEXIST) {
    if (is_directory(path)) return true;
    errno = ENOTDIR;
    return failed();
  }
  if (errno != ENOENT) return failed();
  // A fresh account has no ~/.local/share yet: the missing parents are made first.
  const size_t parent_end = path.find_last_of('/');
  if (parent_end == std::string::npos || parent_end == 0) return failed();
  if (!create_directory(path.substr(0, parent_end))) return false;
  return ::mkdir(path.c_str(), kPrivateDirectory) == 0 || errno == EEXIST || failed();
}

bool PosixFileSystem::restrict_to_owner(const std::string& path) {
  return ::chmod(path.c_str(), kPrivateDirectory) == 0 || failed();
}

bool PosixFileSystem::set_modified(const std::string& path, int64_t modified_ns) {
  const timespec times[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(modified_ns / 1000000000), static_cast<long>(modified_ns % 1000000000)}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 || failed();
}

std::string PosixFileSystem::error_text() const { return error_; }

bool PosixFileSystem::is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::exists(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<FileStamp> PosixFileSystem::stamp(const std::string& path) const {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return read_failed(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return read_failed(kNotRegular);
  return FileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                   static_cast<int64_t>(info.st_size), static_cast<uint64_t>(info.st_ino),
                   static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

std::vector<std::string> PosixFileSystem::list(const std::string& directory) const {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace tavrin
