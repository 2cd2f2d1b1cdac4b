#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// The three kinds of button, by their string to send: press-and-release
// ("{*P}" ... "{*P}" sent on pressing, "{*R}" ... "{*R}" on releasing),
// two-event ("{EV1}" ... "{EV1}" and "{EV2}" ... "{EV2}" on alternate
// clicks) and plain (the whole string on a click).
enum class ButtonKind { PressRelease, TwoEvent, Plain };

inline constexpr std::string_view kPressMarker = "{*P}";
inline constexpr std::string_view kReleaseMarker = "{*R}";
inline constexpr std::string_view kEvent1Marker = "{EV1}";
inline constexpr std::string_view kEvent2Marker = "{EV2}";

ButtonKind kind_of(const std::string& string_to_send);
// The text between the first marker and the next one; nothing when the
// marker is missing or stands alone.
std::optional<std::string> text_between(const std::string& text, std::string_view marker);

}  // namespace tavrin
