#pragma once

#include <array>
#include <string>

#include "core/line_text.h"

namespace tavrin {

// The values that live from line to line and that several parts of the
// system share. One instance, owned by the application and passed by reference.
struct ProcessState {
  static constexpr int kAnswerSlots = 25;

  LineText last_command;  // read by "LST_TXCMD"
  std::array<std::string, kAnswerSlots> answers;
};

}  // namespace tavrin
