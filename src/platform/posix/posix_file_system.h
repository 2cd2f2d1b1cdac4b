#pragma once

#include "platform/file_system.h"

namespace tavrin {

class PosixFileSystem : public FileSystem {
 public:
  std::optional<std::string> read(const std::string& path) const override;
  std::optional<std::string> read_range(const std::string& path, int64_t offset,
                                        size_t length) const override;
  bool write(const std::string& path, const std::string& bytes) override;
  bool append(const std::string& path, const std::string& bytes) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool create_directory(const std::string& path) override;
  bool restrict_to_owner(const std::string& path) override;
  bool set_modified(const std::string& path, int64_t modified_ns) override;
  bool exists(const std::string& path) const override;
  std::optional<FileStamp> stamp(const std::string& path) const override;
  std::vector<std::string> list(const std::string& directory) const override;
  std::string error_text() const override;

 private:
  static bool is_directory(const std::string& path);
  bool failed();                                         // keeps errno's reason; always false
  std::nullopt_t read_failed(std::string reason) const;  // keeps the reason

  // Reads are const, and tell why they failed too.
  mutable std::string error_;
};

}  // namespace tavrin
