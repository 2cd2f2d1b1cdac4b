/*
 * Turns a ButtonRecord into one text line of 18 fields joined by the separator character, and
 * back. read_button_line starts from a defaults record and overwrites only the fields it can
 * accept, so a short or damaged line still gives a whole record. The remaining functions read
 * single field formats for the rest of the buttons code.
 */
#include "buttons/button_record.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

std::string flag_text(bool on) { return on ? "1" : "0"; }

// Up to 15 significant digits with no trailing zeros, so a font size of 8.25 is written as "8.25".
std::string decimal_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Each separator ends a field and the text after the last one is the final field: an empty line
// gives one empty field, and a trailing separator adds an empty one.
std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t end = line.find(kButtonFieldSeparator, start);
    fields.push_back(line.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return fields;
}

// A text that is a number through and through: blanks around it, a sign,
// digits with one point, or "&H" and hexadecimal digits.
bool is_number(const std::string& text) {
  const std::string s = trim_blanks(text);
  if (s.empty()) return false;
  size_t i = 0;
  // "&H" alone has no digit after it, so it falls through to the decimal check and fails on '&'.
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    return std::all_of(s.begin() + 2, s.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// A size text within the range of its scroll bar, else the default.
std::string size_field(const std::string& text, int maximum, const std::string& fallback) {
  const double value = read_number(text);
  // An accepted text is returned as written, not rebuilt from its value: with a maximum of 7815,
  // "2000" is kept while "8000" or "-5" gives the fallback.
  if (value < 0 || value > maximum) return fallback;
  return text;
}

}  // namespace

std::string button_file_line(const ButtonRecord& r) {
  char number[8];
  // Numbers are clamped to 0..999 and zero-padded, so 7 is written "007" and 1200 "999"; the
  // padding makes text order match number order.
  std::snprintf(number, sizeof number, "%03d", std::clamp(r.number, 0, 999));
  const std::string fields[] = {number,
                                r.text,
                                r.string_to_send,
                                r.pos_x,
                                r.pos_y,
                                r.size_x,
                                r.size_y,
                                r.window_titles,
                                std::to_string(r.back_colour),
                                r.font.name,
                                flag_text(r.font.bold),
                                flag_text(r.font.italic),
                                r.font.name,
                                decimal_text(r.font.size),
                                flag_text(r.font.strikethrough),
                                flag_text(r.font.underline),
                                r.picture,
                                r.snap ? "1" : "0"};
  std::string line = fields[0];
  for (size_t i = 1; i < std::size(fields); ++i) line += kButtonFieldSeparator + fields[i];
  // Carriage returns and line feeds inside any text are dropped so that each record stays on one
  // file line.
  std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
  return line;
}

ButtonRecord read_button_line(const std::string& line, const ButtonRecord& defaults) {
  std::vector<std::string> fields = split_fields(line);
  // Padding to at least 18 fields lets field(n) index fields 1 to 18 on any line; fields beyond 18
  // are ignored.
  fields.resize(std::max<size_t>(fields.size(), 18));
  auto field = [&fields](int n) -> const std::string& { return fields[n - 1]; };

  ButtonRecord r = defaults;
  r.text = field(2);
  r.string_to_send = field(3);
  r.pos_x = field(4);
  r.pos_y = field(5);
  r.size_x = size_field(field(6), ButtonRecord::kMaxSizeX, defaults.size_x);
  r.size_y = size_field(field(7), ButtonRecord::kMaxSizeY, defaults.size_y);
  r.window_titles = field(8);
  if (is_number(field(9))) {
    const double colour = read_number(field(9));
    // The range admits the value read as either a signed or an unsigned 32-bit number; the casts
    // wrap it, so 4294967295 becomes -1 and 2147483663 becomes kButtonFace.
    if (colour >= -2147483648.0 && colour <= 4294967295.0) {
      r.back_colour = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(colour)));
    }
  }
  // The font name stands twice; an empty one leaves the font as it is.
  for (int n : {10, 13}) {
    if (!field(n).empty()) r.font.name = field(n);
  }
  r.font.bold = read_flag(field(11));
  r.font.italic = read_flag(field(12));
  if (is_number(field(14))) {
    const double size = read_number(field(14));
    // A size outside (0, 2048] keeps the default size.
    if (size > 0 && size <= 2048) r.font.size = size;
  }
  r.font.strikethrough = read_flag(field(15));
  r.font.underline = read_flag(field(16));
  r.picture = field(17);
  r.snap = read_number(field(18)) != 0;
  return r;
}

bool read_flag(const std::string& text) {
  if (read_number(text) == 1) return true;
  const std::string upper = to_upper(text);
  return upper.find("TRUE") != std::string::npos || upper.find("VRAI") != std::string::npos;
}

// The value is truncated toward zero, so "1500.9" gives 1500 and "-20.5" gives -20.
int twips_of(const std::string& text) { return whole_int(std::trunc(read_number(text))); }

int title_count(const std::string& window_titles) {
  if (is_blank(window_titles)) return 0;
  // Commas are counted, not titles: "A,B" gives 2 and "A,,B" gives 3.
  return 1 + static_cast<int>(std::count(window_titles.begin(), window_titles.end(), ','));
}

}  // namespace tavrin
