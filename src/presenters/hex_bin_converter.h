#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// SW_FROM(0) "HEX", SW_FROM(1) "BIN", SW_FROM(2) "DEC".
enum class ConverterBase { Hex, Bin, Dec };

// The HEX/BIN converter (F_CNV_DEC_HEX_BIN): byte values written in almost
// any notation of a device manual ("0x01 0x0F", "01,0F", "[01][0F]", "(01)")
// become "{ASCII:n}" escapes. Everything that is not a digit of the base's
// alphabet separates values; at most 500 values are read; a value above 255
// is written as it is, for the operator to correct. No base gives nothing.
std::string convert_to_escapes(std::string_view input, std::optional<ConverterBase> base);

}  // namespace tavrin
