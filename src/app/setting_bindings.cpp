#include "app/setting_bindings.h"

#include <string>

namespace tavrin {

namespace {

void bind_text(SettingsModel& model, const std::string& name, std::string& target) {
  auto copy = [&model, name, &target] { target = model.get(name); };
  model.add_action(name, copy);
  copy();
}

void bind_switch(SettingsModel& model, const std::string& name, bool& target) {
  auto copy = [&model, name, &target] { target = model.is_on(name); };
  model.add_action(name, copy);
  copy();
}

}  // namespace

void bind_core_settings(SettingsModel& model, LineCore& core) {
  bind_text(model, "INP_PREFIX", core.settings.prefix);
  bind_text(model, "INP_SUFFIX", core.settings.suffix);
  bind_text(model, "INP_TARGET_WIN", core.settings.target_window);
  bind_text(model, "AFF_SEP", core.settings.separator);
  bind_switch(model, "SW_OUTPUT(0)", core.switches.serial);
  bind_switch(model, "SW_OUTPUT(1)", core.switches.file);
  bind_switch(model, "SW_OUTPUT(2)", core.switches.tcp);
  bind_switch(model, "SW_OUTPUT(3)", core.switches.keyboard);

  auto display = [&model, &core] {
    core.trace.set_display(model.is_on("SW_DEBUG_DISPLAY(1)") ? TraceDisplay::Hex
                                                              : TraceDisplay::Dec);
  };
  model.add_action("SW_DEBUG_DISPLAY(0)", display);
  model.add_action("SW_DEBUG_DISPLAY(1)", display);
  display();
}

void bind_keyboard_settings(SettingsModel& model, KeyboardSettings& keyboard) {
  bind_switch(model, "SW_API_KB", keyboard.api_kb);
  bind_switch(model, "SW_UPPER", keyboard.upper);
  bind_text(model, "INP_CHAR_DELAY", keyboard.char_delay);

  auto layout = [&model, &keyboard] {
    if (model.is_on("SW_KB_TYPE(0)")) {
      keyboard.layout = KeyboardLayout::Qwerty;
    } else if (model.is_on("SW_KB_TYPE(1)")) {
      keyboard.layout = KeyboardLayout::Azerty;
    } else {
      keyboard.layout = KeyboardLayout::Qwertz;
    }
  };
  model.add_action("SW_KB_TYPE(0)", layout);
  model.add_action("SW_KB_TYPE(1)", layout);
  layout();
}

}  // namespace tavrin
