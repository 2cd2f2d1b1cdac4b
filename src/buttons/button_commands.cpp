#include "buttons/button_commands.h"

#include <functional>

#include "buttons/button_panel.h"
#include "core/line_core.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// Each window chosen by the fields from `first` on, read until an empty
// field: a field chooses the window whose number it is, or every window when
// it reads ALL.
void for_each_chosen(CommandCall& call, ButtonPanel& panel, int first,
                     const std::function<void(ButtonWindow&)>& act) {
  std::vector<std::string> fields;
  for (int n = first;; ++n) {
    const std::string field = trim_blanks(call.field(n));
    if (field.empty()) break;
    fields.push_back(to_upper(field));
  }
  for (const auto& window : panel.windows()) {
    for (const std::string& field : fields) {
      if (field == "ALL" || read_number(field) == window->number()) {
        act(*window);
        break;
      }
    }
  }
}

}  // namespace

Registrations register_button_commands(LineCore& core, ButtonPanel& panel) {
  Registrations registered;
  auto visibility = [&core, &panel](bool shown) {
    return [&core, &panel, shown](CommandCall& call) {
      for_each_chosen(call, panel, 1, [shown](ButtonWindow& w) { w.set_shown(shown); });
      call.trace();
      call.remove();
    };
  };
  registered += core.commands.add("{BUTTON_SHOW[", visibility(true));
  registered += core.commands.add("{BUTTON_HIDE[", visibility(false));
  registered += core.commands.add("{BUTTON_COLOR[", [&core, &panel](CommandCall& call) {
    const auto colour = static_cast<int32_t>(static_cast<uint32_t>(whole_number(call.number(1))));
    for_each_chosen(call, panel, 2, [colour](ButtonWindow& w) { w.set_colour(colour); });
    call.trace();
    call.remove();
  });
  registered += core.commands.add("{TX_BUTTON_TXT[", [&core, &panel](CommandCall& call) {
    const std::string text = call.field(2);
    if (!text.empty()) {
      const std::string face = text == "EMPTY" ? std::string() : text;
      for (const auto& window : panel.windows()) {
        if (read_number(call.field(1)) == window->number()) window->set_face_text(face);
      }
    }
    call.trace();
    call.remove();
  });
  // A number no button carries gives an empty value, so the commands after it still run.
  registered += core.commands.add("{BUTTON_TXT[", [&core, &panel](CommandCall& call) {
    std::string face;
    const std::string number = trim_blanks(call.field(1));
    for (const auto& window : panel.windows()) {
      if (!number.empty() && read_number(number) == window->number()) face = window->face_text();
    }
    call.trace();
    call.replace(face);
  });
  return registered;
}

}  // namespace tavrin
