/*
 * For each channel section switched off, resets the settings that would reopen it, and fills in
 * the plugin defaults when that section is on.
 */
#include "app/section_refresh.h"

#include "core/text_util.h"

namespace tavrin {

namespace {

template <class Section>
void switch_off(SettingsModel& settings, bool Section::*field) {
  // Writes the switch only when it is on; a switch already off is left untouched.
  if (settings.get(field)) settings.set(field, false);
}

}  // namespace

void refresh_sections(SettingsModel& settings) {
  if (!settings.get(&SerialSection::enabled)) {
    settings.set(&SerialSection::port, "");
    switch_off(settings, &OutputSection::serial);
  }
  if (!settings.get(&TcpSection::enabled)) {
    switch_off(settings, &OutputSection::tcp);
    // A closed TCP section falls back to client mode with no address.
    settings.set(&TcpSection::client, true);
    settings.set(&TcpSection::address, "");
  }
  if (!settings.get(&TypingSection::enabled)) {
    switch_off(settings, &TypingSection::capture);
    switch_off(settings, &OutputSection::keyboard);
  }
  if (!settings.get(&FileSection::enabled)) {
    switch_off(settings, &OutputSection::file);
    settings.set(&FileSection::path, "");
  }
  if (settings.get(&PluginSection::enabled)) {
    // Only a blank address gets the local default and port 20296; an address already set keeps its
    // port.
    if (is_blank(settings.get(&PluginSection::address))) {
      settings.set(&PluginSection::address, "127.0.0.1");
      settings.set(&PluginSection::port, "20296");
    }
  } else {
    // When the plugin section is off, its input status becomes "0" and its address is cleared,
    // while its port stays.
    settings.set(&PluginSection::input_status, "0");
    settings.set(&PluginSection::address, "");
  }
}

void connect_section_refresh(SettingsModel& settings) {
  // The lambda holds a reference, so the settings model must outlive the refresh it installs.
  settings.set_section_refresh([&settings] { refresh_sections(settings); });
}

}  // namespace tavrin
