#include "channels/file/file_commands.h"

#include "base/drive_paths.h"
#include "channels/file/wildcard.h"
#include "core/line_core.h"
#include "core/text_util.h"
#include "platform/file_system.h"

namespace tavrin {

namespace {

// Deletes the file, or every file of its folder that the last path element
// matches; a wildcard in a folder name matches nothing, so nothing outside
// the named folder is ever touched.
void delete_files(FileSystem& files, const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (has_wildcards(folder)) return;
  if (!has_wildcards(pattern)) {
    files.remove(path);
    return;
  }
  const std::string prefix = slash == std::string::npos ? std::string() : folder + "/";
  for (const std::string& name : files.list(slash == 0 ? "/" : folder)) {
    if (wildcard_match(pattern, name)) files.remove(prefix + name);
  }
}

}  // namespace

void register_file_commands(LineCore& core, FileSystem& files, const DrivePaths& drive) {
  core.commands.add("{TX_FILE[", [&files, &drive](CommandCall& call) {
    call.trace();
    const std::string path = call.field(1);
    const std::string text = call.field(2);
    call.remove();
    if (!trim_blanks(path).empty()) files.append(drive.native(path), text);
  });
  core.commands.add("{DEL_FILE[", [&files, &drive](CommandCall& call) {
    call.trace();
    const std::string path = call.field(1);
    call.remove();
    if (!trim_blanks(path).empty()) delete_files(files, drive.native(path));
  });
}

}  // namespace tavrin
