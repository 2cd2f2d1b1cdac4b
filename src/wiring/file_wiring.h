#pragma once

#include "channels/file/file_channel.h"
#include "platform/qt/qt_file_watch.h"

namespace tavrin {

struct Program;
struct LineCore;

// Connects the watched input file and the output file to the line processor and the settings.
class FileWiring {
 public:
  explicit FileWiring(Program& program);
  ~FileWiring();
  FileWiring(const FileWiring&) = delete;
  FileWiring& operator=(const FileWiring&) = delete;

  FileChannel& channel() { return file_; }

 private:
  LineCore& core_;
  QtFileWatch file_watch_;
  FileChannel file_;
};

}  // namespace tavrin
