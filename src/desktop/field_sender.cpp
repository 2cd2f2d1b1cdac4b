#include "desktop/field_sender.h"

#include <algorithm>

#include "core/text_util.h"

namespace tavrin {

std::string found_window_entry(const ApplicationWindow& window) {
  std::string title = window.title;
  if (title.empty()) title = "<" + std::to_string(window.handle) + ">";
  std::replace(title.begin(), title.end(), ',', ' ');
  return std::to_string(window.handle) + "," + title;
}

long control_number(const std::string& field) {
  constexpr size_t kLongestNumber = 9;
  std::string digits;
  for (const char c : field) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Leading zeros add nothing.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (digits.empty() || digits.size() > kLongestNumber) return -1;
  return std::stol(digits);
}

std::vector<ApplicationControl> FieldSender::send_to_field(const std::string& window_title,
                                                           long control_id,
                                                           const std::string& text) {
  std::vector<ApplicationControl> refused;
  const std::vector<ApplicationWindow> windows = controls_.top_level_windows();
  const std::string wanted = to_upper(window_title);
  const auto match =
      std::find_if(windows.begin(), windows.end(), [&](const ApplicationWindow& candidate) {
        return to_upper(found_window_entry(candidate)).find(wanted) != std::string::npos;
      });
  if (match == windows.end()) return refused;
  const long window = match->handle;
  const bool click = text == kClickButton;
  for (const ApplicationControl& control : controls_.controls(window)) {
    if (control.number != control_id) continue;
    if (!click) {
      controls_.set_text(control.handle, text);
    } else if (control.kind == ControlKind::Button) {
      controls_.click(control.handle);
    } else {
      refused.push_back(control);
    }
  }
  return refused;
}

}  // namespace tavrin
