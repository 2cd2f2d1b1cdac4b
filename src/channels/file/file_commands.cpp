#include "channels/file/file_commands.h"

#include "base/drive_paths.h"
#include "channels/file/data_path_check.h"
#include "channels/file/wildcard.h"
#include "core/line_core.h"
#include "core/text_util.h"
#include "platform/file_system.h"

namespace tavrin {

namespace {

constexpr const char* kLabel = "FILE:";

// Deletes the file, or every file of its folder that the last path element
// matches; a wildcard in a folder name matches nothing, so nothing outside
// the named folder is ever touched.
// Each file that is there and could not be deleted is traced with the reason.
void delete_files(FileSystem& files, const std::string& path, TraceLog& trace) {
  auto remove = [&](const std::string& file) {
    if (!files.remove(file) && files.exists(file)) {
      trace.write("cannot delete " + file + ": " + files.error_text(), kLabel);
    }
  };
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (has_wildcards(folder)) return;
  if (!has_wildcards(pattern)) {
    remove(path);
    return;
  }
  const std::string prefix = slash == std::string::npos ? std::string() : folder + "/";
  for (const std::string& name : files.list(slash == 0 ? "/" : folder)) {
    if (wildcard_match(pattern, name)) remove(prefix + name);
  }
}

}  // namespace

Registrations register_file_commands(LineCore& core, FileSystem& files, const DrivePaths& drive,
                                     std::function<std::string()> configuration_folder) {
  // The path of the command, or nothing (traced) when received data chose more than names.
  auto usable_path = [&core, &drive, configuration_folder](const LineText& path,
                                                           bool wildcards_allowed) {
    if (is_blank(path.chars())) return std::string();
    const DataPathRules rules{drive, configuration_folder ? configuration_folder() : std::string(),
                              wildcards_allowed};
    if (const std::string why = data_path_refusal(path, rules); !why.empty()) {
      core.trace.write("path refused (" + why + "): " + path.chars(), kLabel);
      return std::string();
    }
    return drive.native(path.chars());
  };
  Registrations registered;
  registered += core.commands.add("{TX_FILE[", [&core, &files, usable_path](CommandCall& call) {
    call.trace();
    const LineText path = call.field_line_text(1);
    const std::string text = call.field(2);
    call.remove();
    const std::string native = usable_path(path, true);
    if (native.empty()) return;
    if (!files.append(native, text)) {
      core.trace.write("cannot write " + native + ": " + files.error_text(), kLabel);
    }
  });
  registered += core.commands.add("{DEL_FILE[", [&core, &files, usable_path](CommandCall& call) {
    call.trace();
    const LineText path = call.field_line_text(1);
    call.remove();
    const std::string native = usable_path(path, false);
    if (!native.empty()) delete_files(files, native, core.trace);
  });
  return registered;
}

}  // namespace tavrin
