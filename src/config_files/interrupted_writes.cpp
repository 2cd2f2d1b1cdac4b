/*
 * Repairs the configuration directory in two passes. First, when the mark file is present, each
 * staged file it names is renamed over its active name. Second, every leftover staged or
 * pending-save file in the directory is deleted.
 */
#include "config_files/interrupted_writes.h"

#include "config_files/config_text.h"
#include "core/trace_log.h"
#include "platform/file_system.h"

namespace tavrin {

namespace {

constexpr const char* kLabel = "CFG:";

// Requires at least one character before the suffix, so a file named exactly ".saving" is not
// matched.
bool ends_with(const std::string& name, const std::string& suffix) {
  return name.size() > suffix.size() && name.ends_with(suffix);
}

}  // namespace

void finish_interrupted_writes(FileSystem& files, const std::string& directory, TraceLog& trace) {
  const std::string prefix = directory + "/";
  const std::string mark = prefix + InterruptedWrites::kChoiceMark;
  if (const std::optional<std::string> staged = files.read(mark)) {
    for (const std::string& name : split_config_lines(*staged)) {
      const std::string from = prefix + name + InterruptedWrites::kStaged;
      if (name.empty() || !files.exists(from)) continue;
      if (!files.rename(from, prefix + name)) {
        trace.write("cannot finish choosing a set: " + name + ": " + files.error_text(), kLabel);
      }
    }
    trace.write("a set choice cut short was finished", kLabel);
    // The mark is removed even after a failed rename, and the pass that follows then deletes any
    // staged file left behind.
    files.remove(mark);
  }
  for (const std::string& name : files.list(directory)) {
    if (ends_with(name, InterruptedWrites::kStaged) ||
        ends_with(name, InterruptedWrites::kPendingSave)) {
      files.remove(prefix + name);
    }
  }
}

}  // namespace tavrin
