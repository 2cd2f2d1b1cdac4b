/*
 * Decides from a HID manufacturer string whether the device is a scale. It first looks for any
 * entry of a fixed maker list inside the string, then checks whether the string starts with the
 * user's chosen maker.
 */
#include "channels/usb/scale_search.h"

#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr const char* kScaleMakers[] = {
    "METTLER TOLEDO", "METTLER", "PITNEY BOWES", "PITNEY", "FAIRBANKS", "X.J.",
    "CHARDER",        "PELOUZE", "SANFORD",      "DYMO",   "ENDICIA",   "ELANE",
};

}  // namespace

std::span<const char* const> scale_makers() { return kScaleMakers; }

bool is_scale_manufacturer(const std::string& manufacturer, const std::string& specific) {
  const std::string upper = to_upper(manufacturer);
  for (const char* maker : scale_makers()) {
    if (upper.find(maker) != std::string::npos) return true;
  }
  const std::string picked = to_upper(trim_blanks(specific));
  // Both sides are compared in upper case with blanks trimmed from the pick, so a pick of " ab"
  // matches "Abc Corp".
  return !picked.empty() && upper.starts_with(picked);
}

}  // namespace tavrin
