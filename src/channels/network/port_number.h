#pragma once

#include <string>

#include "core/notation.h"

namespace tavrin {

// A port setting read as a number; 0 when it is no port (below 0 or above 65535).
inline int port_number(const std::string& text) {
  const double port = round_half_even(read_number(text));
  return port >= 0 && port <= 65535 ? static_cast<int>(port) : 0;
}

}  // namespace tavrin
