/*
 * Ties settings-model fields to the plain structs that the line core and key sender read. Each
 * binding copies the current value once, then registers a change action that copies it again. The
 * returned Registrations hold every action added here.
 */
#include "app/setting_bindings.h"

namespace tavrin {

namespace {

template <class Section, class Value>
Registration bind(SettingsModel& model, Value Section::*field, Value& target) {
  // Captures the model and the target by reference, so both must outlive the returned
  // registration.
  auto copy = [&model, field, &target] { target = model.get(field); };
  copy();
  return model.add_action(field, copy);
}

}  // namespace

Registrations bind_core_settings(SettingsModel& model, LineCore& core) {
  Registrations bound;
  bound += bind(model, &ProcessingSection::prefix, core.settings.prefix);
  bound += bind(model, &ProcessingSection::suffix, core.settings.suffix);
  bound += bind(model, &ProcessingSection::target_window, core.settings.target_window);
  bound += bind(model, &ProcessingSection::separator, core.settings.separator);
  bound += bind(model, &OutputSection::serial, core.switches.serial);
  bound += bind(model, &OutputSection::file, core.switches.file);
  bound += bind(model, &OutputSection::tcp, core.switches.tcp);
  bound += bind(model, &OutputSection::keyboard, core.switches.keyboard);

  // Hex display when hex_trace is on, decimal otherwise. The value of decimal_trace is never read;
  // only its change triggers this check.
  auto display = [&model, &core] {
    core.trace.set_display(model.get(&ProcessingSection::hex_trace) ? TraceDisplay::Hex
                                                                    : TraceDisplay::Dec);
  };
  bound += model.add_action(&ProcessingSection::decimal_trace, display);
  bound += model.add_action(&ProcessingSection::hex_trace, display);
  // Run once so the trace display matches the model before any change.
  display();
  return bound;
}

Registrations bind_keyboard_settings(SettingsModel& model, KeyboardSettings& keyboard) {
  Registrations bound;
  bound += bind(model, &TypingSection::key_events, keyboard.api_kb);
  bound += bind(model, &TypingSection::upper_case, keyboard.upper);
  bound += bind(model, &TypingSection::char_delay, keyboard.char_delay);
  // Upper case belongs to the second typing path: switching it on switches the first off.
  bound += model.add_action(&TypingSection::upper_case, [&model] {
    // Switching upper case off leaves key_events as it is.
    if (model.get(&TypingSection::upper_case)) model.set(&TypingSection::key_events, false);
  });

  auto layout = [&model, &keyboard] {
    // qwerty wins when both switches are on. With neither on, the layout is Qwertz, which has no
    // switch bound here.
    if (model.get(&TypingSection::qwerty)) {
      keyboard.layout = KeyboardLayout::Qwerty;
    } else if (model.get(&TypingSection::azerty)) {
      keyboard.layout = KeyboardLayout::Azerty;
    } else {
      keyboard.layout = KeyboardLayout::Qwertz;
    }
  };
  bound += model.add_action(&TypingSection::qwerty, layout);
  bound += model.add_action(&TypingSection::azerty, layout);
  // Sets the layout once from the current switches.
  layout();
  return bound;
}

}  // namespace tavrin
