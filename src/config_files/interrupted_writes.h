#pragma once

#include <string>

namespace tavrin {

class FileSystem;
class TraceLog;

// Names of what the configuration directory holds while files are replaced:
// a file is written whole under its name with kPendingSave (a save) or
// kStaged (a set choice) added, then renamed over the active file. A set
// choice writes kChoiceMark, the list of its staged files, once all are
// staged, and removes it when all are in place.
struct InterruptedWrites {
  static constexpr const char* kPendingSave = ".saving";
  static constexpr const char* kStaged = ".choosing";
  static constexpr const char* kChoiceMark = "SET_CHOICE.TMP";
};

// What a crash can leave in `directory`, put right before the configuration
// is loaded: a set choice that had staged all its files is finished, so the
// active files all come from one set; staged files without the mark and
// pending saves are removed (the files they were to replace are still whole).
void finish_interrupted_writes(FileSystem& files, const std::string& directory, TraceLog& trace);

}  // namespace tavrin
