/*
 * Maps the 45 lines of GENERAL.CFG to and from the settings model through one table, kLines, which
 * gives each line its control name, how its text is read and written (Kind) and the preset a
 * missing line takes. load_general_cfg walks the table in order and carries the last text forward,
 * so a line past the end of the file takes its preset or the text before it, and hands each value
 * to apply. general_cfg_lines walks the same table and asks written for each line, so entry i is
 * file line i+1 in both directions.
 */
#include "config_files/general_cfg.h"

#include <optional>

#include "config_files/config_text.h"
#include "core/notation.h"
#include "core/number_format.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// Chooses how apply reads a line into the model and how written writes it back; the line numbers
// in the comments below are 1-based file lines.
enum class Kind {
  Text,       // as held
  Trimmed,    // blanks removed at both ends
  Number,     // " 1 "
  Skipped,    // line 1
  Serial,     // line 2: six serial settings joined by ","
  Server,     // line 13
  Output,     // lines 14 to 17
  Layout,     // lines 19 and 20
  CharDelay,  // line 38
};

// One file line: control is the stored setting name (nullptr only for the serial line, whose
// values go to kSerialControls), and preset is the text a line past the end of the file takes
// before the carried-over text is used.
struct Line {
  const char* control;
  Kind kind;
  const char* preset;  // nullptr: none
};

// The controls of the serial line in the order of its comma-separated fields; apply_serial and
// written both depend on this order.
constexpr const char* kSerialControls[] = {"INP_COM_CFG_LST(0)",  "INP_COM_CFG_LST(1)",
                                           "INP_COM_CFG_LST(2)",  "INP_COM_CFG_LST(3)",
                                           "INP_COM_CFG_TIMEOUT", "INP_COM_CFG_ETX"};

// Entry i is file line i+1 both when loading and when saving, so an entry cannot move without
// moving the setting's line in every GENERAL.CFG.
constexpr Line kLines[kGeneralCfgLines] = {
    {"INP_DELAY", Kind::Skipped, nullptr},
    {nullptr, Kind::Serial, ""},
    {"SW_API_KB", Kind::Number, "1"},
    {"INP_PREFIX", Kind::Text, nullptr},
    {"INP_SUFFIX", Kind::Text, nullptr},
    {"INP_TARGET_WIN", Kind::Text, nullptr},
    {"SW_RTS", Kind::Number, nullptr},
    {"SW_DTR", Kind::Number, nullptr},
    {"LST_HANDSHAKING", Kind::Text, nullptr},
    {"SW_UPPER", Kind::Number, nullptr},
    {"INP_IP_TCP", Kind::Trimmed, nullptr},
    {"INP_IP_PORT", Kind::Trimmed, nullptr},
    {"SW_IP_CL_SE(1)", Kind::Server, nullptr},
    {"SW_OUTPUT(0)", Kind::Output, nullptr},
    {"SW_OUTPUT(1)", Kind::Output, nullptr},
    {"SW_OUTPUT(2)", Kind::Output, nullptr},
    {"SW_OUTPUT(3)", Kind::Output, nullptr},
    {"INP_FILE_DIR", Kind::Text, "FILE_IN_OUT.TXT"},
    {"SW_KB_TYPE(0)", Kind::Layout, nullptr},
    {"SW_KB_TYPE(1)", Kind::Layout, nullptr},
    {"INP_PASS_CH", Kind::Text, "open.settings.panel.ok"},
    {"AFF_VSP_IP", Kind::Text, ""},
    {"AFF_VSP_PORT", Kind::Text, nullptr},
    {"VSP_IN_STATUS", Kind::Text, nullptr},
    {"AFF_CTS_ACT(0)", Kind::Text, ""},
    {"AFF_CTS_ACT(1)", Kind::Text, nullptr},
    {"AFF_DSR_ACT(0)", Kind::Text, nullptr},
    {"AFF_DSR_ACT(1)", Kind::Text, nullptr},
    {"INP_INIT_DELAY", Kind::Text, "0"},
    {"SW_OUTPUTKB", Kind::Number, "0"},
    {"SW_ENABLE_SERIAL", Kind::Number, "1"},
    {"SW_ENABLE_FILE", Kind::Number, "1"},
    {"SW_ENABLE_KB", Kind::Number, "1"},
    {"SW_ENABLE_PLUGIN", Kind::Number, "1"},
    {"SW_ENABLE_TCP", Kind::Number, "1"},
    {"SW_ENABLE_VKB", Kind::Number, "1"},
    {"INP_TCP_ETX", Kind::Trimmed, ""},
    {"INP_CHAR_DELAY", Kind::CharDelay, "0"},
    {"SW_BUTTONS_MOVE", Kind::Number, "0"},
    {"SW_FILE_READ_ERASE", Kind::Number, "0"},
    {"LST_USB_OUTPUT", Kind::Text, nullptr},
    {"LST_USB_OUTPUT_FORMAT", Kind::Text, nullptr},
    {"LST_USB_MODE", Kind::Text, nullptr},
    {"SW_IPOD", Kind::Number, ""},
    {"INP_PASS_CH_END", Kind::Text, "ZAP"},
};

// Lines 41 to 43 have "the current text of the control" as preset.
bool preset_is_current_text(int index) { return index >= 40 && index <= 42; }

// Turns a one-letter parity such as " e " into its full name "Even"; any other text, a full name
// included, comes back unchanged, blanks and all.
std::string widen_parity(const std::string& parity) {
  const std::string letter = to_upper(trim_blanks(parity));
  if (letter == "N") return "None";
  if (letter == "E") return "Even";
  if (letter == "M") return "Mark";
  if (letter == "O") return "Odd";
  if (letter == "S") return "Space";
  return parity;
}

void apply_serial(const std::string& text, SettingsModel& model) {
  for (int field = 0; field < 6; ++field) {
    model.store(kSerialControls[field], field_of(text, ",", field + 1));
    if (field == 1) model.store(kSerialControls[1], widen_parity(model.stored(kSerialControls[1])));
  }
}

// True when the trimmed text begins with a digit, a sign, a decimal point or '&'; blank text is
// never a number.
bool starts_with_number(const std::string& text) {
  const std::string t = trim_blanks(text);
  if (t.empty()) return false;
  const char c = t[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '&';
}

// Accepts True or False in any case, or a text starting like a number, read as server when
// nonzero; any other text leaves both option buttons as they are. The server value switches on
// SW_IP_CL_SE(1), the client value SW_IP_CL_SE(0).
void apply_server(const std::string& text, SettingsModel& model) {
  const std::string word = to_upper(trim_blanks(text));
  std::optional<bool> server;
  if (word == "TRUE") server = true;
  if (word == "FALSE") server = false;
  if (!server && starts_with_number(text)) server = line_number(text) != 0;
  if (!server) return;
  model.store_on(*server ? "SW_IP_CL_SE(1)" : "SW_IP_CL_SE(0)", true);
}

// Caps the delay at 3 before formatting it again: "5" is stored as 3, while a negative value is
// not raised.
std::string clamped_char_delay(const std::string& text) {
  double delay = line_number(text);
  if (delay > 3) delay = 3;
  return format_general(delay);
}

void apply(const Line& line, const std::string& value, SettingsModel& model) {
  switch (line.kind) {
    case Kind::Skipped:
    case Kind::Serial:
      return;
    case Kind::Text:
    case Kind::Trimmed:
      model.store(line.control, value);
      return;
    case Kind::Number:
    case Kind::Output:
      model.store(line.control, number_text(value));
      return;
    case Kind::Server:
      apply_server(value, model);
      return;
    case Kind::Layout: {
      const std::string word = to_upper(trim_blanks(value));
      if (word == "TRUE" || word == "VRAI") model.store_on(line.control, true);
      return;
    }
    case Kind::CharDelay:
      model.store(line.control, clamped_char_delay(value));
      return;
  }
}

std::string written(const Line& line, const SettingsModel& model) {
  switch (line.kind) {
    case Kind::Skipped:
      return ".2";
    case Kind::Serial: {
      std::string text = model.stored(kSerialControls[0]);
      for (int field = 1; field < 6; ++field) text += "," + model.stored(kSerialControls[field]);
      return text;
    }
    case Kind::Trimmed:
      return trim_blanks(model.stored(line.control));
    case Kind::Number:
    case Kind::Output:
      return print_number(line_number(model.stored(line.control)));
    case Kind::Server:
    case Kind::Layout:
      return model.stored_on(line.control) ? "True" : "False";
    case Kind::Text:
    case Kind::CharDelay:
      return model.stored(line.control);
  }
  return {};
}

}  // namespace

void load_general_cfg(const std::vector<std::string>& lines, SettingsModel& model) {
  std::string current;
  for (int index = 0; index < kGeneralCfgLines; ++index) {
    const Line& line = kLines[index];
    const bool available = static_cast<size_t>(index) < lines.size();
    if (line.preset != nullptr) current = line.preset;
    if (preset_is_current_text(index)) current = model.stored(line.control);
    // The output switches are read only while the file still has lines.
    if (line.kind == Kind::Output && !available) continue;
    if (available) current = lines[index];
    if (line.kind == Kind::Serial) {
      if (available && !current.empty()) apply_serial(current, model);
      continue;
    }
    apply(line, current, model);
  }
}

// Always gives exactly kGeneralCfgLines lines, in table order.
std::vector<std::string> general_cfg_lines(const SettingsModel& model) {
  std::vector<std::string> lines;
  for (const Line& line : kLines) lines.push_back(written(line, model));
  return lines;
}

}  // namespace tavrin
