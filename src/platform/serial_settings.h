#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// The parts of a serial settings text such as "9600,N,8,1".
struct SerialSettings {
  int baud = 9600;
  char parity = 'N';     // N, E, O, M or S
  int data_bits = 8;     // 5 to 8
  double stop_bits = 1;  // 1, 1.5 or 2

  bool operator==(const SerialSettings&) const = default;
};

// Reads a settings text; no value when any part is missing or out of range.
inline std::optional<SerialSettings> parse_serial_settings(std::string_view text) {
  std::string_view parts[4];
  for (int i = 0; i < 4; ++i) {
    const size_t comma = text.find(',');
    if ((i < 3) == (comma == std::string_view::npos)) return std::nullopt;
    parts[i] = text.substr(0, comma);
    text = i < 3 ? text.substr(comma + 1) : std::string_view();
  }
  auto whole = [](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size();
  };
  SerialSettings settings;
  if (!whole(parts[0], settings.baud) || settings.baud <= 0) return std::nullopt;
  if (parts[1].size() != 1) return std::nullopt;
  settings.parity = static_cast<char>(parts[1][0] & ~0x20);  // either case
  if (std::string_view("NEOMS").find(settings.parity) == std::string_view::npos) {
    return std::nullopt;
  }
  if (!whole(parts[2], settings.data_bits) || settings.data_bits < 5 || settings.data_bits > 8) {
    return std::nullopt;
  }
  if (parts[3] == "1") {
    settings.stop_bits = 1;
  } else if (parts[3] == "1.5") {
    settings.stop_bits = 1.5;
  } else if (parts[3] == "2") {
    settings.stop_bits = 2;
  } else {
    return std::nullopt;
  }
  return settings;
}

}  // namespace tavrin
