#pragma once

#include "base/registration.h"

namespace tavrin {

struct LineCore;
class FileSystem;
class DrivePaths;

// "{TX_FILE[" (append a text to a file) and "{DEL_FILE[" (delete a file, or
// with * and ? every matching file of the folder the path names).
[[nodiscard]] Registrations register_file_commands(LineCore& core, FileSystem& files,
                                                   const DrivePaths& drive);

}  // namespace tavrin
