#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tavrin {

class FileSystem;

// The most a configuration file may hold; a search table of this size already
// has hundreds of thousands of rules.
inline constexpr size_t kMaxConfigFileBytes = size_t{16} << 20;

// A configuration file's bytes, when it is a regular file of at most
// kMaxConfigFileBytes. Anything else in its place (a named pipe, a device, a
// huge file) is never waited for or loaded: `refused` is told what and why.
// A missing file is no refusal.
std::optional<std::string> read_config_file(const FileSystem& files, const std::string& path,
                                            const std::function<void(const std::string&)>& refused);

}  // namespace tavrin
