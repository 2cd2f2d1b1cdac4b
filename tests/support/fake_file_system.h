#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace tavrin::testing {

// Files and directories in memory. Each write gives the file a new stamp, and
// writes to chosen paths can be made to fail, as on a full disk.
class FakeFileSystem : public FileSystem {
 public:
  std::optional<std::string> read(const std::string& path) const override {
    if (failing_reads.contains(path)) return std::nullopt;
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    bytes_read += found->second.bytes.size();
    return found->second.bytes;
  }
  std::optional<std::string> read_range(const std::string& path, int64_t offset,
                                        size_t length) const override {
    if (failing_reads.contains(path)) return std::nullopt;
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    const std::string& bytes = found->second.bytes;
    if (offset < 0 || static_cast<size_t>(offset) > bytes.size()) return std::string();
    const std::string part = bytes.substr(static_cast<size_t>(offset), length);
    bytes_read += part.size();
    return part;
  }
  bool write(const std::string& path, const std::string& bytes) override {
    if (failing_writes.contains(path) || !directories.contains(parent(path))) return false;
    store(path, bytes);
    changed(path);
    return true;
  }
  bool append(const std::string& path, const std::string& bytes) override {
    const auto found = files_.find(path);
    return write(path, (found == files_.end() ? std::string() : found->second.bytes) + bytes);
  }
  bool rename(const std::string& from, const std::string& to) override {
    const auto found = files_.find(from);
    if (found == files_.end()) return false;
    files_[to] = found->second;
    files_.erase(found);
    changed(from);
    changed(to);
    return true;
  }
  bool remove(const std::string& path) override {
    if (files_.erase(path) == 0) return false;
    changed(path);
    return true;
  }
  bool create_directory(const std::string& path) override {
    if (failing_writes.contains(path)) return false;
    directories.insert(path);
    return true;
  }
  bool restrict_to_owner(const std::string& path) override {
    if (!directories.contains(path)) return false;
    owner_only.insert(path);
    return true;
  }
  bool set_modified(const std::string& path, int64_t modified_ns) override {
    const auto found = files_.find(path);
    if (found == files_.end()) return false;
    found->second.stamp = modified_ns;
    found->second.changed = ++next_stamp_;
    changed(path);
    return true;
  }
  bool exists(const std::string& path) const override {
    return files_.contains(path) || directories.contains(path);
  }
  std::optional<FileStamp> stamp(const std::string& path) const override {
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return FileStamp{found->second.stamp, static_cast<int64_t>(found->second.bytes.size()),
                     found->second.identity, found->second.changed};
  }
  std::vector<std::string> list(const std::string& directory) const override {
    std::vector<std::string> names;
    for (const auto& [path, file] : files_) {
      if (parent(path) == directory) names.push_back(path.substr(directory.size() + 1));
    }
    for (const std::string& path : directories) {
      if (parent(path) == directory) names.push_back(path.substr(directory.size() + 1));
    }
    return names;
  }

  std::string error_text() const override { return error; }

  // Puts a file in place as another writer would, creating its directory.
  void put(const std::string& path, const std::string& bytes) {
    directories.insert(parent(path));
    store(path, bytes);
    changed(path);
  }
  // Puts another file in place under the name, as a rotation does: a new identity.
  void replace(const std::string& path, const std::string& bytes) {
    files_.erase(path);
    put(path, bytes);
  }
  // Rewrites a file and puts its old modification time back, as cp -p does.
  void put_keeping_time(const std::string& path, const std::string& bytes) {
    File& file = files_[path];
    file.bytes = bytes;
    file.changed = ++next_stamp_;
    changed(path);
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> all;
    for (const auto& [path, file] : files_) all.push_back(path);
    return all;
  }

  std::set<std::string> directories;
  std::set<std::string> owner_only;  // directories restricted to their owner
  std::set<std::string> failing_writes;
  // What error_text() says about any failure.
  std::string error = "refused";
  // Files that exist but cannot be read, as without the permission.
  std::set<std::string> failing_reads;
  // Every byte read so far.
  mutable size_t bytes_read = 0;
  // Told of every file this fake creates, changes or removes (FakeFileWatch).
  std::function<void(const std::string& path)> on_change;

 private:
  struct File {
    std::string bytes;
    int64_t stamp = 0;      // modification
    int64_t changed = 0;    // status change
    uint64_t identity = 0;  // kept while the file is written in place or renamed
  };
  // A write in place keeps the file's identity; a new file gets one of its own.
  void store(const std::string& path, const std::string& bytes) {
    File& file = files_[path];
    if (file.identity == 0) file.identity = ++next_identity_;
    file.bytes = bytes;
    file.stamp = file.changed = ++next_stamp_;
  }
  void changed(const std::string& path) const {
    if (on_change) on_change(path);
  }
  static std::string parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
  }

  std::map<std::string, File> files_;
  int64_t next_stamp_ = 0;
  uint64_t next_identity_ = 0;
};

}  // namespace tavrin::testing
