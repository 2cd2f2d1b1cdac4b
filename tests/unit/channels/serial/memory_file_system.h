/*
 * Keeps files as a map from path to bytes so serial tests can read and write them without a disk.
 * write replaces a file's bytes, append adds to the end and rename copies then erases the old
 * entry. Directories, stamps and listings are not kept, so create_directory succeeds, stamp
 * returns nothing and list returns an empty list whatever the path.
 */
#pragma once

#include <map>
#include <string>

#include "platform/file_system.h"

namespace tavrin::testing {

// Files held in memory, by path; enough for what the serial channel reads.
class MemoryFileSystem : public FileSystem {
 public:
  std::optional<std::string> read(const std::string& path) const override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool write(const std::string& path, const std::string& bytes) override {
    files[path] = bytes;
    return true;
  }
  bool append(const std::string& path, const std::string& bytes) override {
    files[path] += bytes;
    return true;
  }
  bool rename(const std::string& from, const std::string& to) override {
    files[to] = files[from];
    return files.erase(from) == 1;
  }
  bool remove(const std::string& path) override { return files.erase(path) == 1; }
  bool create_directory(const std::string&) override { return true; }
  bool exists(const std::string& path) const override { return files.contains(path); }
  std::optional<FileStamp> stamp(const std::string&) const override { return std::nullopt; }
  std::vector<std::string> list(const std::string&) const override { return {}; }

  // Public so a test can seed files before a run and inspect them after it.
  std::map<std::string, std::string> files;
};

}  // namespace tavrin::testing
