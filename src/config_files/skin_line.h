#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_files/skin_table.h"

namespace tavrin {

// What a skin records of one control. Positions and sizes are in twips;
// colours are colour values: 0x00BBGGRR, or 0x80000000 plus the number of a
// system colour (the desktop's own colour for that part).
struct SkinLook {
  int64_t fore_colour = 0;
  int64_t back_colour = 0;
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  int64_t height = 0;
  std::string tool_tip;
  std::string caption;  // also a window's title, a link's text, the tray tip
  bool visible = false;
  std::string url;
  bool operator==(const SkinLook&) const = default;
};

// Positions and sizes stay within 32768 pixels either way, whatever a file says.
inline constexpr int64_t kSkinMaxTwips = 32768 * 15;

// The character a "," of a caption or tool tip is written as.
inline constexpr char kSkinComma = static_cast<char>(241);

// A system colour: its number (COLOR_BTNFACE is 15) with the top bit set.
int64_t skin_system_colour(int number);
struct SkinColour {
  bool system = false;
  int number = 0;  // of a system colour
  int red = 0;
  int green = 0;
  int blue = 0;
};
SkinColour decode_skin_colour(int64_t value);
int64_t encode_skin_colour(int red, int green, int blue);

// The line of a control: its record name and each field of its type followed by ",".
std::string skin_line(const SkinControl& control, const SkinLook& look);
// The fields of a line, read as an apply reads them: numbers by their value (empty or not a
// number: 0), texts as they stand with code 241 back to ",", visible when the text reads 1 or
// holds "TRUE" or "VRAI".
SkinLook read_skin_line(SkinType type, const std::string& line);
// The first line whose first field is the record name; ten empty lines in a row end the search.
std::optional<std::string> find_skin_line(const std::vector<std::string>& lines,
                                          const std::string& record_name);

}  // namespace tavrin
