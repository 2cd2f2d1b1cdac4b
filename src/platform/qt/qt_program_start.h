#pragma once

#include "platform/program_start.h"

namespace tavrin {

// Starts programs detached with QProcess, without a shell. An X11 program
// opens its windows as it chooses: the window style is not passed on.
class QtProgramStart : public ProgramStart {
 public:
  bool start(const std::string& path, WindowStyle style) override;
};

}  // namespace tavrin
