#pragma once

#include <string>

#include "core/output_ports.h"

namespace tavrin {

// "{WinDesk}" and "{StartWin}" switch every later line to the user32 path
// (the override "API"); "{StartWin}" becomes Ctrl with Escape, which opens the
// Start menu. "{WinCur}" gives the choice back to SW_API_KB (the override
// "CUR"). The directive words are removed, so they are never typed.
class PathOverrideDirectives : public WindowDirectives {
 public:
  explicit PathOverrideDirectives(std::string& path_override) : path_override_(path_override) {}

  void apply(std::string& text) override;

 private:
  std::string& path_override_;
};

}  // namespace tavrin
