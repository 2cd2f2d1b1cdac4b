#pragma once

#include <string>

namespace tavrin {

// How a started program's window opens: 0 hidden, 1 normal with focus,
// 2 minimised with focus, 3 maximised, 4 normal without focus, 6 minimised
// without focus.
using WindowStyle = int;

// Starts programs detached from Tavrin.
class ProgramStart {
 public:
  virtual ~ProgramStart() = default;
  // Starts exactly the program at `path`, with no arguments and no shell in
  // between; false when it could not be started.
  virtual bool start(const std::string& path, WindowStyle style) = 0;
};

}  // namespace tavrin
