#pragma once

#include "app/command_line.h"

namespace tavrin {

// The three ways to run; each returns the process's exit code. argc and argv go to Qt.
int run_desktop(int argc, char** argv, const RunOptions& options);
int run_headless(int argc, char** argv, const RunOptions& options);
int run_filter(int argc, char** argv, const RunOptions& options);

}  // namespace tavrin
