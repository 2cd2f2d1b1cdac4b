/*
 * Decides, by control name, which typed keys and left-field texts the serial section keeps. Three
 * configuration lists and the handshaking list refuse every typed key. Other controls take any key
 * but a comma, which becomes '.' in the timeout and is refused in the first list and the
 * end-of-text field.
 */
#include "channels/serial/serial_input_filters.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/text_util.h"

namespace tavrin {

namespace {

bool is_pick_only(const std::string& control) {
  return control == "INP_COM_CFG_LST(1)" || control == "INP_COM_CFG_LST(2)" ||
         control == "INP_COM_CFG_LST(3)" || control == "LST_HANDSHAKING";
}

std::string keep_only(const std::string& text, std::string_view allowed) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [allowed](char c) { return allowed.find(c) != std::string_view::npos; });
  return kept;
}

constexpr std::string_view kDigits = "0123456789";

}  // namespace

std::optional<char> filter_serial_key(const std::string& control, char key) {
  if (is_pick_only(control)) return std::nullopt;
  if (key != ',') return key;
  if (control == "INP_COM_CFG_TIMEOUT") return '.';
  if (control == "INP_COM_CFG_LST(0)" || control == "INP_COM_CFG_ETX") return std::nullopt;
  return key;
}

std::string filter_serial_field_on_leave(const std::string& control, const std::string& text) {
  // The timeout keeps digits and dots, so "0.5 s" leaves "0.5".
  if (control == "INP_COM_CFG_TIMEOUT") return keep_only(text, "0123456789.");
  if (control == "INP_COM_CFG_ETX") return keep_only(text, kDigits);
  // The port keeps only its digits unless it names USB in any case: "COM3" leaves "3", while
  // "usbscale" stays as typed.
  if (control == "INP_COMMPORT" && to_upper(text).find("USB") == std::string::npos) {
    return keep_only(text, kDigits);
  }
  return text;
}

}  // namespace tavrin
