#pragma once

#include <string>

// The settings of the main window, one struct per section. Each member is reached as a field
// handle (&SerialSection::port) through SettingsModel, and the catalogue of the stored files
// gives it its control name. The initial values are the window defaults: the values in force
// when no configuration file exists. Texts stay as the user typed them; switches are on or off.

namespace tavrin {

// The built-in password, caption of the password label of the skin.
inline constexpr const char* kBuiltInPassword = "open.settings.panel.ok";

struct SerialSection {
  bool enabled = true;
  std::string port = "0";  // a port number, empty for none, or a USB scale
  std::string baud_rate = "9600";
  std::string parity = "None";
  std::string data_bits = "8";
  std::string stop_bits = "1";
  std::string frame_timeout = ".2";  // seconds of silence that end a line
  std::string end_of_line;           // the code of the character that ends a line
  std::string read_delay = ".2";
  bool rts = true;
  bool dtr = true;
  std::string handshaking = "None";
  std::string cts_on_action;  // run when CTS goes on
  std::string cts_off_action;
  std::string dsr_on_action;
  std::string dsr_off_action;
  std::string init_interval = "0";  // seconds between sends of the init file, or {MANUAL}
  bool usb_scale = false;
};

struct TcpSection {
  bool enabled = true;
  std::string address = "0.0.0.0";
  std::string port = "3333";
  std::string end_of_line;  // the framing of received lines
  bool client = true;       // client and server are one option
  bool server = false;
  bool phone_rewrite = false;
};

struct PluginSection {
  bool enabled = true;
  std::string address = "0";
  std::string port = "2024";
  std::string input_status = "0";  // "1" while the plugin input is on
};

struct FileSection {
  bool enabled = true;
  std::string path = "C:\\FILE_IN_OUT.TXT";
  bool erase_after_read = false;
};

struct ScaleSection {
  std::string output = "{lbs}";
  std::string number_format = "#.###";
  std::string mode = "When it is stable";
  bool log = false;
  std::string manufacturer_specific;
};

struct TypingSection {
  bool enabled = true;
  bool key_events = true;  // typed as key events rather than as a sent string
  bool upper_case = false;
  std::string char_delay = "0";  // seconds between characters
  bool qwerty = true;            // QWERTY and AZERTY are one option; neither is QWERTZ
  bool azerty = false;
  bool capture = false;  // keys captured from the keyboard become lines
  bool two_key_events = false;
};

// Where a processed line goes.
struct OutputSection {
  bool serial = false;
  bool file = false;
  bool tcp = false;
  bool keyboard = true;
};

// The outputs in the order of the window's direction switches.
inline constexpr bool OutputSection::*kOutputs[] = {&OutputSection::serial, &OutputSection::file,
                                                    &OutputSection::tcp, &OutputSection::keyboard};

struct ProcessingSection {
  std::string prefix;
  std::string suffix;
  std::string target_window;
  std::string separator = ",";  // of the command language's arguments
  std::string search;           // the selected entry of the filter tables
  std::string replacement;
  std::string test_command;   // the debugger's test line
  bool decimal_trace = true;  // decimal and hexadecimal are one option
  bool hex_trace = false;
};

struct ProgramSection {
  std::string configuration_folder = "C:\\Velmora.CFG";
  std::string instance;                             // appended to the folder
  std::string caption_password = kBuiltInPassword;  // the skin's caption
  std::string configuration_password = kBuiltInPassword;
  std::string exit_password = "ZAP";
  std::string service_password = "TOLVEK";
  bool buttons_enabled = true;
  bool buttons_movable = false;
  bool field_button = false;
};

}  // namespace tavrin
