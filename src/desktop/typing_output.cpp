#include "desktop/typing_output.h"

namespace tavrin {

bool TypingOutput::user32_path() const { return settings_.api_kb || path_override_ == "API"; }

// The key sender's own task: the path is chosen as the line is handed over.
Task TypingOutput::type(const std::string& text, bool wait) {
  return user32_path() ? sender_.type(text) : sender_.send_keys(text, wait);
}

}  // namespace tavrin
