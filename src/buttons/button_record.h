#pragma once

#include <cstdint>
#include <string>

namespace tavrin {

struct ButtonFont {
  std::string name = "MS Sans Serif";
  bool bold = false;
  bool italic = false;
  double size = 8.25;
  bool strikethrough = false;
  bool underline = false;
  bool operator==(const ButtonFont&) const = default;
};

// One on-screen button as the button file stores it. Positions and sizes are
// the texts of their fields (INP_B_POS_X ... INP_B_SIZE_Y), in twips.
struct ButtonRecord {
  // The system button-face colour; system colours have the high bit set.
  static constexpr int32_t kButtonFace = -2147483633;
  static constexpr int kMaxSizeX = 7815;  // SCRL_B_SIZE_X
  static constexpr int kMaxSizeY = 3690;  // SCRL_B_SIZE_Y

  int number = 0;                            // AFF_B_NO
  std::string text;                          // INP_B_TXT, the caption of B_ACTION
  std::string string_to_send = "Hello !!!";  // INP_STR2SEND
  std::string pos_x = "0";                   // INP_B_POS_X
  std::string pos_y = "0";                   // INP_B_POS_Y
  std::string size_x = "1500";               // INP_B_SIZE_X
  std::string size_y = "1000";               // INP_B_SIZE_Y
  std::string window_titles;                 // INP_WIN_PRE
  int32_t back_colour = kButtonFace;
  ButtonFont font;
  std::string picture;  // AFF_PIC_NAME, a file name in the configuration directory
  bool snap = false;    // SW_GAP

  bool operator==(const ButtonRecord&) const = default;
};

// The separator of the fields of a button file line (code 251).
inline constexpr char kButtonFieldSeparator = '\xFB';
inline constexpr int kMaxButtons = 999;

// The file line of a button (without its CR LF): 18 fields, the number with
// three digits, CR and LF removed.
std::string button_file_line(const ButtonRecord& record);
// Fills a record from a file line: a missing field reads as empty, a field
// that cannot be read (a colour that is no number, a size beyond the range of
// its scroll bar, a font size that is no size) keeps the value of `defaults`.
// Field 1, the stored number, is not used.
ButtonRecord read_button_line(const std::string& line, const ButtonRecord& defaults);

// A two-valued field: true when it reads as the number 1 or contains "TRUE"
// or "VRAI" in any case.
bool read_flag(const std::string& text);
// The whole-number value of a position or size text (0 when it is none).
int twips_of(const std::string& text);
// The number of window titles (AFF_NB_TITLE): 0 for a blank text, else one
// more than its commas.
int title_count(const std::string& window_titles);

}  // namespace tavrin
