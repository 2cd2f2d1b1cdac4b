#pragma once

#include <string>
#include <string_view>

namespace tavrin {

std::string to_upper(std::string_view text);
// Blanks removed at both ends.
std::string trim_blanks(std::string_view text);
// Whether the text is empty or blanks only: trim_blanks() would leave nothing.
bool is_blank(std::string_view text);
// The first occurrence of `needle` in `text` at or after `from`, or npos; an
// empty needle is found at `from`. Tests the needle's last character before
// comparing the rest, which keeps false starts cheap on short lines.
size_t find_text(std::string_view text, std::string_view needle, size_t from = 0);

}  // namespace tavrin
