#pragma once

#include <functional>
#include <string>

#include "base/registration.h"

namespace tavrin {

struct LineCore;
class FileSystem;
class DrivePaths;

// "{TX_FILE[" (append a text to a file) and "{DEL_FILE[" (delete a file, or
// with * and ? every matching file of the folder the path names). Received
// data may give a path its file names but never its folder, and never leads
// it into `configuration_folder` (asked at each command, native).
[[nodiscard]] Registrations register_file_commands(
    LineCore& core, FileSystem& files, const DrivePaths& drive,
    std::function<std::string()> configuration_folder);

}  // namespace tavrin
