#include "app/setting_bindings.h"

#include <string>

namespace tavrin {

namespace {

Registration bind_text(SettingsModel& model, const std::string& name, std::string& target) {
  auto copy = [&model, name, &target] { target = model.get(name); };
  copy();
  return model.add_action(name, copy);
}

Registration bind_switch(SettingsModel& model, const std::string& name, bool& target) {
  auto copy = [&model, name, &target] { target = model.is_on(name); };
  copy();
  return model.add_action(name, copy);
}

}  // namespace

Registrations bind_core_settings(SettingsModel& model, LineCore& core) {
  Registrations bound;
  bound += bind_text(model, "INP_PREFIX", core.settings.prefix);
  bound += bind_text(model, "INP_SUFFIX", core.settings.suffix);
  bound += bind_text(model, "INP_TARGET_WIN", core.settings.target_window);
  bound += bind_text(model, "AFF_SEP", core.settings.separator);
  bound += bind_switch(model, "SW_OUTPUT(0)", core.switches.serial);
  bound += bind_switch(model, "SW_OUTPUT(1)", core.switches.file);
  bound += bind_switch(model, "SW_OUTPUT(2)", core.switches.tcp);
  bound += bind_switch(model, "SW_OUTPUT(3)", core.switches.keyboard);

  auto display = [&model, &core] {
    core.trace.set_display(model.is_on("SW_DEBUG_DISPLAY(1)") ? TraceDisplay::Hex
                                                              : TraceDisplay::Dec);
  };
  bound += model.add_action("SW_DEBUG_DISPLAY(0)", display);
  bound += model.add_action("SW_DEBUG_DISPLAY(1)", display);
  display();
  return bound;
}

Registrations bind_keyboard_settings(SettingsModel& model, KeyboardSettings& keyboard) {
  Registrations bound;
  bound += bind_switch(model, "SW_API_KB", keyboard.api_kb);
  bound += bind_switch(model, "SW_UPPER", keyboard.upper);
  bound += bind_text(model, "INP_CHAR_DELAY", keyboard.char_delay);

  auto layout = [&model, &keyboard] {
    if (model.is_on("SW_KB_TYPE(0)")) {
      keyboard.layout = KeyboardLayout::Qwerty;
    } else if (model.is_on("SW_KB_TYPE(1)")) {
      keyboard.layout = KeyboardLayout::Azerty;
    } else {
      keyboard.layout = KeyboardLayout::Qwertz;
    }
  };
  bound += model.add_action("SW_KB_TYPE(0)", layout);
  bound += model.add_action("SW_KB_TYPE(1)", layout);
  layout();
  return bound;
}

}  // namespace tavrin
