/*
 * Registers every setting with the model by pairing its control name with a member pointer into
 * one of the section structs, grouped by section. Three pairs of buttons are also tied into option
 * groups once both members are defined. The names are the strings the GENERAL.CFG table stores to
 * and the skin table lists, so a renamed entry here has to be renamed there as well.
 */
#include "config_files/setting_catalogue.h"

namespace tavrin {

void define_settings(SettingsModel& model) {
  // Hidden labels of the configuration location and the command language.
  model.define("AFF_CFG_DIR", &ProgramSection::configuration_folder);
  model.define("AFF_INSTANCE", &ProgramSection::instance);
  model.define("AFF_SEP", &ProcessingSection::separator);
  model.define("AFF_PASSWORD", &ProgramSection::caption_password);
  // Belongs to TypingSection although it is defined with the hidden labels.
  model.define("PressKeyEvents", &TypingSection::two_key_events);  // "2 Events" label shown
  // Serial port.
  model.define("INP_DELAY", &SerialSection::read_delay);
  // Not a GENERAL.CFG line; the first line of the removal file carries the port.
  model.define("INP_COMMPORT", &SerialSection::port);
  model.define("INP_COM_CFG_LST(0)", &SerialSection::baud_rate);
  model.define("INP_COM_CFG_LST(1)", &SerialSection::parity);
  model.define("INP_COM_CFG_LST(2)", &SerialSection::data_bits);
  model.define("INP_COM_CFG_LST(3)", &SerialSection::stop_bits);
  model.define("INP_COM_CFG_TIMEOUT", &SerialSection::frame_timeout);
  model.define("INP_COM_CFG_ETX", &SerialSection::end_of_line);
  model.define("SW_RTS", &SerialSection::rts);
  model.define("SW_DTR", &SerialSection::dtr);
  model.define("LST_HANDSHAKING", &SerialSection::handshaking);
  model.define("AFF_CTS_ACT(0)", &SerialSection::cts_on_action);
  model.define("AFF_CTS_ACT(1)", &SerialSection::cts_off_action);
  model.define("AFF_DSR_ACT(0)", &SerialSection::dsr_on_action);
  model.define("AFF_DSR_ACT(1)", &SerialSection::dsr_off_action);
  model.define("INP_INIT_DELAY", &SerialSection::init_interval);
  // SW_USB_SCALE has no GENERAL.CFG line.
  model.define("SW_USB_SCALE", &SerialSection::usb_scale);
  // Keyboard output and capture.
  model.define("SW_API_KB", &TypingSection::key_events);
  model.define("SW_UPPER", &TypingSection::upper_case);
  model.define("INP_CHAR_DELAY", &TypingSection::char_delay);
  model.define("SW_OUTPUTKB", &TypingSection::capture);
  model.define("SW_KB_TYPE(0)", &TypingSection::qwerty);
  model.define("SW_KB_TYPE(1)", &TypingSection::azerty);
  model.define_option_group({"SW_KB_TYPE(0)", "SW_KB_TYPE(1)"});
  // Line processing.
  model.define("INP_PREFIX", &ProcessingSection::prefix);
  model.define("INP_SUFFIX", &ProcessingSection::suffix);
  model.define("INP_TARGET_WIN", &ProcessingSection::target_window);
  // The selected entry of the filter tables, and the debugger's test command and display.
  model.define("INP_INPUT", &ProcessingSection::search);
  model.define("INP_OUTPUT", &ProcessingSection::replacement);
  model.define("INP_TST_CMD", &ProcessingSection::test_command);
  model.define("SW_DEBUG_DISPLAY(0)", &ProcessingSection::decimal_trace);
  model.define("SW_DEBUG_DISPLAY(1)", &ProcessingSection::hex_trace);
  model.define_option_group({"SW_DEBUG_DISPLAY(0)", "SW_DEBUG_DISPLAY(1)"});
  // Outputs.
  model.define("SW_OUTPUT(0)", &OutputSection::serial);
  model.define("SW_OUTPUT(1)", &OutputSection::file);
  model.define("SW_OUTPUT(2)", &OutputSection::tcp);
  model.define("SW_OUTPUT(3)", &OutputSection::keyboard);
  // TCP link.
  model.define("INP_IP_TCP", &TcpSection::address);
  model.define("INP_IP_PORT", &TcpSection::port);
  model.define("INP_TCP_ETX", &TcpSection::end_of_line);
  model.define("SW_IP_CL_SE(0)", &TcpSection::client);
  model.define("SW_IP_CL_SE(1)", &TcpSection::server);
  model.define_option_group({"SW_IP_CL_SE(0)", "SW_IP_CL_SE(1)"});
  model.define("SW_IPOD", &TcpSection::phone_rewrite);
  // File channel.
  model.define("INP_FILE_DIR", &FileSection::path);
  model.define("SW_FILE_READ_ERASE", &FileSection::erase_after_read);
  // Plugin link.
  model.define("AFF_VSP_IP", &PluginSection::address);
  model.define("AFF_VSP_PORT", &PluginSection::port);
  model.define("VSP_IN_STATUS", &PluginSection::input_status);
  // USB scale.
  model.define("LST_USB_OUTPUT", &ScaleSection::output);
  model.define("LST_USB_OUTPUT_FORMAT", &ScaleSection::number_format);
  model.define("LST_USB_MODE", &ScaleSection::mode);
  model.define("SW_USB_LOG", &ScaleSection::log);
  model.define("INP_MANUFAC_SPECIFIC", &ScaleSection::manufacturer_specific);
  // Sections.
  model.define("SW_ENABLE_SERIAL", &SerialSection::enabled);
  model.define("SW_ENABLE_FILE", &FileSection::enabled);
  model.define("SW_ENABLE_KB", &TypingSection::enabled);
  model.define("SW_ENABLE_PLUGIN", &PluginSection::enabled);
  model.define("SW_ENABLE_TCP", &TcpSection::enabled);
  model.define("SW_ENABLE_VKB", &ProgramSection::buttons_enabled);
  // On-screen buttons and finder.
  model.define("SW_BUTTONS_MOVE", &ProgramSection::buttons_movable);
  model.define("SW_FIELD_BUTTON", &ProgramSection::field_button);
  // Passwords. The service password is an ordinary setting rather than a
  // key built into the program, so that an installation can change or
  // disable it; it is not one of the 45 lines of GENERAL.CFG.
  model.define("INP_PASS_CH", &ProgramSection::configuration_password);
  model.define("INP_PASS_CH_END", &ProgramSection::exit_password);
  model.define("SERVICE_PASSWORD", &ProgramSection::service_password);
}

}  // namespace tavrin
