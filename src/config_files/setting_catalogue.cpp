#include "config_files/setting_catalogue.h"

#include <utility>

namespace tavrin {

namespace {

// Control name and window default.
constexpr std::pair<const char*, const char*> kSettings[] = {
    // Hidden labels of the configuration location and the command language.
    {"AFF_CFG_DIR", "C:\\Velmora.CFG"},
    {"AFF_INSTANCE", ""},
    {"AFF_SEP", ","},
    {"AFF_PASSWORD", kBuiltInPassword},
    {"PressKeyEvents", "0"},  // "2 Events" label shown
    // Serial port.
    {"INP_DELAY", ".2"},
    {"INP_COMMPORT", "0"},
    {"INP_COM_CFG_LST(0)", "9600"},
    {"INP_COM_CFG_LST(1)", "None"},
    {"INP_COM_CFG_LST(2)", "8"},
    {"INP_COM_CFG_LST(3)", "1"},
    {"INP_COM_CFG_TIMEOUT", ".2"},
    {"INP_COM_CFG_ETX", ""},
    {"SW_RTS", "1"},
    {"SW_DTR", "1"},
    {"LST_HANDSHAKING", "None"},
    {"AFF_CTS_ACT(0)", ""},
    {"AFF_CTS_ACT(1)", ""},
    {"AFF_DSR_ACT(0)", ""},
    {"AFF_DSR_ACT(1)", ""},
    {"INP_INIT_DELAY", "0"},
    {"SW_USB_SCALE", "0"},
    // Keyboard output and capture.
    {"SW_API_KB", "1"},
    {"SW_UPPER", "0"},
    {"INP_CHAR_DELAY", "0"},
    {"SW_OUTPUTKB", "0"},
    // Line processing.
    {"INP_PREFIX", ""},
    {"INP_SUFFIX", ""},
    {"INP_TARGET_WIN", ""},
    // The selected entry of the filter tables, and the debugger's test command.
    {"INP_INPUT", ""},
    {"INP_OUTPUT", ""},
    {"INP_TST_CMD", ""},
    // Outputs.
    {"SW_OUTPUT(0)", "0"},
    {"SW_OUTPUT(1)", "0"},
    {"SW_OUTPUT(2)", "0"},
    {"SW_OUTPUT(3)", "1"},
    // TCP link.
    {"INP_IP_TCP", "0.0.0.0"},
    {"INP_IP_PORT", "3333"},
    {"INP_TCP_ETX", ""},
    // File channel.
    {"INP_FILE_DIR", "C:\\FILE_IN_OUT.TXT"},
    {"SW_FILE_READ_ERASE", "0"},
    // Plugin link.
    {"AFF_VSP_IP", "0"},
    {"AFF_VSP_PORT", "2024"},
    {"VSP_IN_STATUS", "0"},  // the tag: "1" while the plugin input is on
    // USB scale.
    {"LST_USB_OUTPUT", "{lbs}"},
    {"LST_USB_OUTPUT_FORMAT", "#.###"},
    {"LST_USB_MODE", "When it is stable"},
    {"SW_USB_LOG", "0"},
    {"INP_MANUFAC_SPECIFIC", ""},
    {"SW_IPOD", "0"},
    // Sections.
    {"SW_ENABLE_SERIAL", "1"},
    {"SW_ENABLE_FILE", "1"},
    {"SW_ENABLE_KB", "1"},
    {"SW_ENABLE_PLUGIN", "1"},
    {"SW_ENABLE_TCP", "1"},
    {"SW_ENABLE_VKB", "1"},
    // On-screen buttons and finder.
    {"SW_BUTTONS_MOVE", "0"},
    {"SW_FIELD_BUTTON", "0"},
    // Passwords. The service password is an ordinary setting rather than a
    // key built into the program, so that an installation can change or
    // disable it; it is not one of the 45 lines of GENERAL.CFG.
    {"INP_PASS_CH", kBuiltInPassword},
    {"INP_PASS_CH_END", "ZAP"},
    {"SERVICE_PASSWORD", "TOLVEK"},
};

}  // namespace

void define_settings(SettingsModel& model) {
  for (const auto& [name, value] : kSettings) model.define(name, value);
  model.define_option_group({"SW_KB_TYPE(0)", "SW_KB_TYPE(1)"}, "SW_KB_TYPE(0)");
  model.define_option_group({"SW_IP_CL_SE(0)", "SW_IP_CL_SE(1)"}, "SW_IP_CL_SE(0)");
  model.define_option_group({"SW_DEBUG_DISPLAY(0)", "SW_DEBUG_DISPLAY(1)"}, "SW_DEBUG_DISPLAY(0)");
}

}  // namespace tavrin
