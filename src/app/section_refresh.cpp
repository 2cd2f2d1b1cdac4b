#include "app/section_refresh.h"

#include "core/text_util.h"

namespace tavrin {

namespace {

void switch_off(SettingsModel& settings, const char* name) {
  if (settings.is_on(name)) settings.set_on(name, false);
}

}  // namespace

void refresh_sections(SettingsModel& settings) {
  if (!settings.is_on("SW_ENABLE_SERIAL")) {
    settings.set("INP_COMMPORT", "");
    switch_off(settings, "SW_OUTPUT(0)");
  }
  if (!settings.is_on("SW_ENABLE_TCP")) {
    switch_off(settings, "SW_OUTPUT(2)");
    settings.set_on("SW_IP_CL_SE(0)", true);
    settings.set("INP_IP_TCP", "");
  }
  if (!settings.is_on("SW_ENABLE_KB")) {
    switch_off(settings, "SW_OUTPUTKB");
    switch_off(settings, "SW_OUTPUT(3)");
  }
  if (!settings.is_on("SW_ENABLE_FILE")) {
    switch_off(settings, "SW_OUTPUT(1)");
    settings.set("INP_FILE_DIR", "");
  }
  if (settings.is_on("SW_ENABLE_PLUGIN")) {
    if (trim_blanks(settings.get("AFF_VSP_IP")).empty()) {
      settings.set("AFF_VSP_IP", "127.0.0.1");
      settings.set("AFF_VSP_PORT", "20296");
    }
  } else {
    settings.set("VSP_IN_STATUS", "0");
    settings.set("AFF_VSP_IP", "");
  }
}

void connect_section_refresh(SettingsModel& settings) {
  settings.set_section_refresh([&settings] { refresh_sections(settings); });
}

}  // namespace tavrin
