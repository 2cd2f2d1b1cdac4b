/*
 * Reads a configuration file only after its stamp shows a regular file within kMaxConfigFileBytes.
 * It then reads at most one byte over the limit, so a file that grew after the stamp is caught by
 * its size instead of being loaded whole. Each refusal reaches the callback prefixed with the
 * path.
 */
#include "core/config_file_read.h"

#include "platform/file_system.h"

namespace tavrin {

std::optional<std::string> read_config_file(
    const FileSystem& files, const std::string& path,
    const std::function<void(const std::string&)>& refused) {
  auto refuse = [&](const std::string& why) {
    if (refused) refused(path + " not read: " + why);
    return std::nullopt;
  };
  const std::optional<FileStamp> stamp = files.stamp(path);
  if (!stamp) {
    // No stamp but the path exists means something other than a regular file stands there.
    if (files.exists(path)) return refuse("not a regular file");
    return std::nullopt;
  }
  const std::string too_large = "larger than " + std::to_string(kMaxConfigFileBytes) + " bytes";
  if (stamp->size > static_cast<int64_t>(kMaxConfigFileBytes)) return refuse(too_large);
  // It may have grown since: never more than one byte past the limit is read.
  std::optional<std::string> bytes = files.read_range(path, 0, kMaxConfigFileBytes + 1);
  if (bytes && bytes->size() > kMaxConfigFileBytes) return refuse(too_large);
  return bytes;
}

}  // namespace tavrin
