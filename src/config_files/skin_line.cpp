/*
 * Converts a control's look to and from one comma-separated line of a skin text file, and packs
 * and unpacks colour values. skin_line writes the record name, then each field listed by
 * skin_type_info for the control's type, each followed by a comma. read_skin_line walks the same
 * list, clamping numbers and restoring commas in texts, and find_skin_line picks one control's
 * line out of a file. Commas inside texts are written as kSkinComma, which keeps the fields
 * aligned when the line is split at commas.
 */
#include "config_files/skin_line.h"

#include <algorithm>

#include "config_files/config_text.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// A colour value with this bit set names a system colour in its low byte.
constexpr int64_t kSystemBit = 0x80000000LL;
constexpr int kEmptyLinesEndingTheSearch = 10;

// The caption "A, B" is written as A, code 241, " B".
std::string written_text(std::string text) {
  std::replace(text.begin(), text.end(), ',', kSkinComma);
  // A carriage return would end the line in the middle of the record.
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

std::string read_text(std::string text) {
  std::replace(text.begin(), text.end(), kSkinComma, ',');
  return text;
}

// whole_number makes the value whole before it is clamped, so a width of 600000 reads as 491520
// (32768 × 15).
int64_t read_within(const std::string& text, int64_t low, int64_t high) {
  return std::clamp<int64_t>(whole_number(line_number(text)), low, high);
}

// Visible when the text reads as 1 or holds TRUE or VRAI in any case, so the "True" written by
// skin_line reads back as visible.
bool read_visible(const std::string& text) {
  const std::string upper = to_upper(text);
  return line_number(text) == 1 || upper.find("TRUE") != std::string::npos ||
         upper.find("VRAI") != std::string::npos;
}

// Keeps every field, empty ones included: "a,,b," gives four fields, the last one empty, which is
// what skin_line's trailing comma produces.
std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

}  // namespace

// Number 15 gives -0x80000000 + 15, a negative value whose low 32 bits are 0x8000000F;
// decode_skin_colour masks to 32 bits, so it reads this form and the unsigned one alike.
int64_t skin_system_colour(int number) { return -kSystemBit + number; }

// Only the low byte of a system colour's number is kept.
SkinColour decode_skin_colour(int64_t value) {
  const int64_t bits = value & 0xFFFFFFFFLL;
  SkinColour colour;
  if ((bits & kSystemBit) != 0) {
    colour.system = true;
    colour.number = static_cast<int>(bits & 0xFF);
    return colour;
  }
  colour.red = static_cast<int>(bits & 0xFF);
  colour.green = static_cast<int>((bits >> 8) & 0xFF);
  colour.blue = static_cast<int>((bits >> 16) & 0xFF);
  return colour;
}

// Red goes in the low byte and blue in the third; each part is masked to 0 to 255, so 256 becomes
// 0.
int64_t encode_skin_colour(int red, int green, int blue) {
  return (static_cast<int64_t>(blue & 0xFF) << 16) | ((green & 0xFF) << 8) | (red & 0xFF);
}

// Field order comes only from skin_type_info, so one table drives both writing and reading; a type
// with no fields writes just its name and a comma.
std::string skin_line(const SkinControl& control, const SkinLook& look) {
  std::string line = control.record_name() + ",";
  for (const SkinField field : skin_type_info(control.type).fields) {
    switch (field) {
      case SkinField::ForeColor:
        line += std::to_string(look.fore_colour);
        break;
      case SkinField::BackColor:
        line += std::to_string(look.back_colour);
        break;
      case SkinField::Left:
        line += std::to_string(look.left);
        break;
      case SkinField::Top:
        line += std::to_string(look.top);
        break;
      case SkinField::Width:
        line += std::to_string(look.width);
        break;
      case SkinField::Height:
        line += std::to_string(look.height);
        break;
      case SkinField::ToolTip:
        line += written_text(look.tool_tip);
        break;
      case SkinField::Caption:
        line += written_text(look.caption);
        break;
      case SkinField::Visible:
        line += look.visible ? "True" : "False";
        break;
      case SkinField::Url:
        line += written_text(look.url);
        break;
    }
    line += ",";
  }
  return line;
}

SkinLook read_skin_line(SkinType type, const std::string& line) {
  const std::vector<std::string> fields = split_fields(line);
  SkinLook look;
  // A field the line lacks reads as empty text, which gives 0, an empty text or not visible, so a
  // short line still yields a whole look.
  size_t at = 1;  // field 0 is the record name
  for (const SkinField field : skin_type_info(type).fields) {
    const std::string text = at < fields.size() ? fields[at] : std::string();
    ++at;
    switch (field) {
      case SkinField::ForeColor:
        // The range admits both the signed form from skin_system_colour and the unsigned 32-bit
        // form.
        look.fore_colour = read_within(text, INT32_MIN, UINT32_MAX);
        break;
      case SkinField::BackColor:
        look.back_colour = read_within(text, INT32_MIN, UINT32_MAX);
        break;
      case SkinField::Left:
        look.left = read_within(text, -kSkinMaxTwips, kSkinMaxTwips);
        break;
      case SkinField::Top:
        look.top = read_within(text, -kSkinMaxTwips, kSkinMaxTwips);
        break;
      case SkinField::Width:
        look.width = read_within(text, 0, kSkinMaxTwips);
        break;
      case SkinField::Height:
        look.height = read_within(text, 0, kSkinMaxTwips);
        break;
      case SkinField::ToolTip:
        look.tool_tip = read_text(text);
        break;
      case SkinField::Caption:
        look.caption = read_text(text);
        break;
      case SkinField::Visible:
        look.visible = read_visible(text);
        break;
      case SkinField::Url:
        look.url = read_text(text);
        break;
    }
  }
  return look;
}

// Compares the text before the first comma exactly, case included, or the whole line when it holds
// no comma. A line with text resets the count, so only ten blank lines in a row end the search.
std::optional<std::string> find_skin_line(const std::vector<std::string>& lines,
                                          const std::string& record_name) {
  int empty_in_a_row = 0;
  for (const std::string& line : lines) {
    if (line.empty()) {
      if (++empty_in_a_row >= kEmptyLinesEndingTheSearch) break;
      continue;
    }
    empty_in_a_row = 0;
    if (line.substr(0, line.find(',')) == record_name) return line;
  }
  return std::nullopt;
}

}  // namespace tavrin
