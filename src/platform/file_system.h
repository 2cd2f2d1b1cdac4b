#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// What identifies one version of a file: it changes whenever the file is
// rewritten or replaced, even within the same second.
struct FileStamp {
  int64_t modified_ns = 0;
  int64_t size = 0;
  uint64_t identity = 0;
  // When the file's content or attributes last changed: it moves on every
  // rewrite, even one that puts the old modification time back (cp -p).
  int64_t changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The files and directories the configuration lives in. Paths are native
// paths; every operation reports failure instead of throwing.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::optional<std::string> read(const std::string& path) const = 0;
  // At most `length` bytes from `offset` on; fewer at the end of the file.
  virtual std::optional<std::string> read_range(const std::string& path, int64_t offset,
                                                size_t length) const = 0;
  // Creates (readable by the owner only) or truncates the file and writes the bytes; flushed to
  // the disk before it returns true, so that a rename after it publishes whole content.
  virtual bool write(const std::string& path, const std::string& bytes) = 0;
  virtual bool append(const std::string& path, const std::string& bytes) = 0;
  // Replaces `to` with `from` in one step.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;
  // Creates the directory and its missing parents, open to the owner only; an existing directory
  // is left as it is.
  virtual bool create_directory(const std::string& path) = 0;
  // Makes a directory open to its owner only (it holds passwords).
  virtual bool restrict_to_owner(const std::string& path) = 0;
  // Gives a file another last-modified time (FileStamp::modified_ns), as a copy that keeps it.
  virtual bool set_modified(const std::string& path, int64_t modified_ns) = 0;
  virtual bool exists(const std::string& path) const = 0;
  virtual std::optional<FileStamp> stamp(const std::string& path) const = 0;
  // The names of the entries of a directory; empty when it cannot be listed.
  virtual std::vector<std::string> list(const std::string& directory) const = 0;
  // Why the last operation that failed (a read, stamp, write, append, rename, remove, time
  // change or directory creation) failed.
  virtual std::string error_text() const = 0;
};

}  // namespace tavrin
