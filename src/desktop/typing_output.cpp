#include "desktop/typing_output.h"

namespace tavrin {

bool TypingOutput::user32_path() const { return settings_.api_kb || path_override_ == "API"; }

Task TypingOutput::type(const std::string& text, bool wait) {
  if (user32_path()) {
    co_await sender_.type(text);
  } else {
    co_await sender_.send_keys(text, wait);
  }
}

}  // namespace tavrin
