/*
 * Classifies a button's string to send by its markers and cuts out the text between a marker pair.
 * Press-release markers are tested first, so a string holding both {*P} and {EV1} is PressRelease;
 * text_between("a{EV1}x{EV1}", kEvent1Marker) gives "x".
 */
#include "buttons/button_kinds.h"

namespace tavrin {

ButtonKind kind_of(const std::string& s) {
  if (s.find(kPressMarker) != std::string::npos || s.find(kReleaseMarker) != std::string::npos) {
    return ButtonKind::PressRelease;
  }
  if (s.find(kEvent1Marker) != std::string::npos || s.find(kEvent2Marker) != std::string::npos) {
    return ButtonKind::TwoEvent;
  }
  return ButtonKind::Plain;
}

std::optional<std::string> text_between(const std::string& text, std::string_view marker) {
  const size_t first = text.find(marker);
  if (first == std::string::npos) return std::nullopt;
  const size_t begin = first + marker.size();
  const size_t second = text.find(marker, begin);
  if (second == std::string::npos) return std::nullopt;
  return text.substr(begin, second - begin);
}

}  // namespace tavrin
