/*
 * Registers value commands whose text is computed from the call's fields and numbers. Each compute
 * function returns a string, and the wrappers trace the call and then replace the placeholder with
 * that string. {CNV_BIOSCRYPT[ is registered directly, since a zero result clears the whole line
 * instead.
 */
#include "core/text_functions.h"

#include <cstdio>
#include <functional>

#include "core/line_core.h"
#include "core/notation.h"
#include "core/number_format.h"
#include "core/text_util.h"
#include "platform/event_loop.h"

namespace tavrin {

namespace {

std::string string_mid(CommandCall& call) {
  const std::string text = call.field(1);
  // Start is 1-based and raised to at least 1; a start past the end gives "". With "ABCDEF", start
  // 3 and length 2 give "CD"; a length of 0 or less gives the rest, "CDEF".
  const long long start = std::max(1LL, whole_number(call.number(2)));
  const long long length = whole_number(call.number(3));
  if (start > static_cast<long long>(text.size())) return "";
  return length <= 0 ? text.substr(start - 1) : text.substr(start - 1, length);
}

std::string string_right(CommandCall& call) {
  const std::string text = call.field(1);
  const long long count = whole_number(call.number(2));
  // A count of zero or less gives ""; a count at or above the length gives the whole text, so
  // "ABCDEF" with 2 gives "EF".
  if (count <= 0) return "";
  return count >= static_cast<long long>(text.size()) ? text : text.substr(text.size() - count);
}

std::string string_field(CommandCall& call) {
  const long long code = whole_number(call.number(2));
  // Argument 2 is a character code used as the separator; a code outside 0 to 255 gives "" without
  // splitting.
  if (code < 0 || code > 255) return "";
  return field_of(call.field(1), std::string(1, static_cast<char>(code)), call.number(3));
}

enum class Operation { Multiply, Add, Subtract };

std::string arithmetic(CommandCall& call, Operation operation) {
  std::string a;
  // Keeps only digits and dots, and a minus sign only for multiplication: "x-12.5kg" is read as
  // -12.5 when multiplying but as 12.5 when adding or subtracting. With nothing kept or an empty
  // second argument, the result stays empty.
  for (char c : call.field(1)) {
    if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && operation == Operation::Multiply)) {
      a += c;
    }
  }
  std::string result;
  if (!a.empty() && !call.field(2).empty()) {
    const double x = read_number(a);
    const double y = call.number(2);
    const double value = operation == Operation::Multiply ? x * y
                         : operation == Operation::Add    ? x + y
                                                          : x - y;
    result = trim_blanks(format_number(value, call.field(3)));
  }
  // Only multiplication turns commas into dots and reports "0" for an empty result.
  if (operation == Operation::Multiply) {
    std::replace(result.begin(), result.end(), ',', '.');
    if (result.empty()) result.assign(1, '0');
  }
  return result;
}

int base_argument(CommandCall& call) {
  // Clamps the base to 2 through 36: 1 gives 2, 40 gives 36.
  return static_cast<int>(std::max(2LL, std::min(36LL, whole_number(call.number(2)))));
}

std::string hex_byte(unsigned char code) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", code);
  return text;
}

std::string bytes_in_hex(CommandCall& call) {
  // A comma that came with received data is part of the text.
  const LineText arguments = call.argument_line_text();
  const size_t comma = arguments.find_syntax(',', 0);
  const std::string text =
      comma == std::string::npos ? arguments.chars() : arguments.chars().substr(comma + 1);
  std::string out;
  // Argument 1 of 0 lists the bytes in order, any other value in reverse: "AB" gives "4142" or
  // "4241".
  if (call.number(1) == 0) {
    for (char c : text) out += hex_byte(static_cast<unsigned char>(c));
  } else {
    for (auto it = text.rbegin(); it != text.rend(); ++it)
      out += hex_byte(static_cast<unsigned char>(*it));
  }
  return out;
}

std::string padded_decimal(double value, size_t width) {
  std::string text = format_general(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// 26-bit proximity card: facility code and card number from hexadecimal digits.
std::string awid_card(CommandCall& call) {
  std::string bits;
  for (char c : to_upper(call.field(1))) {
    const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (value < 0) continue;
    // Each hex digit adds four bits, most significant first; other characters are skipped.
    for (int bit = 3; bit >= 0; --bit) bits += (value >> bit) & 1 ? '1' : '0';
  }
  // The first bit is dropped, so bits 0 to 7 of the rest form the facility code and bits 8 to 23
  // the card number; a short input gives shorter or empty ranges.
  if (!bits.empty()) bits.erase(0, 1);
  auto bit_range = [&bits](size_t from, size_t count) {
    return from < bits.size() ? bits.substr(from, count) : std::string();
  };
  const std::string card = padded_decimal(number_from_base(bit_range(8, 16), 2), 5);
  // Argument 2 of 0 returns the 5-digit card number alone; otherwise the 3-digit facility code
  // comes first.
  if (call.number(2) == 0) return card;
  return padded_decimal(number_from_base(bit_range(0, 8), 2), 3) + card;
}

// Characters 13 to 16 of a fingerprint reader record, least significant first.
double bioscrypt_identifier(const std::string& record) {
  double number = 0;
  for (size_t index = 16; index >= 13; --index) {
    const unsigned char code =
        index <= record.size() ? static_cast<unsigned char>(record[index - 1]) : 0;
    number = number * 256 + code;
  }
  return number;
}

// A function that lets pending window events run once before computing.
Registration add_computed(LineCore& core, const std::string& name,
                          std::function<std::string(CommandCall&)> compute) {
  return core.commands.add(name, [&core, compute = std::move(compute)](CommandCall& call) {
    const std::string result = compute(call);
    call.trace();
    call.replace(result);
  });
}

Registration add_pure(LineCore& core, const std::string& name,
                      std::function<std::string(CommandCall&)> compute) {
  return core.commands.add(name, [compute = std::move(compute)](CommandCall& call) {
    const std::string result = compute(call);
    call.trace();
    call.replace(result);
  });
}

}  // namespace

Registrations register_text_functions(LineCore& core) {
  Registrations registered;
  registered += add_computed(core, "{STRING_MID[", string_mid);
  registered += add_pure(core, "{STRING_RIGHT[", string_right);
  registered += add_pure(core, "{STRING_RWPAR[", string_field);
  registered += add_computed(core, "{MULTIPLY[",
                             [](CommandCall& c) { return arithmetic(c, Operation::Multiply); });
  registered +=
      add_computed(core, "{ADD[", [](CommandCall& c) { return arithmetic(c, Operation::Add); });
  registered +=
      add_computed(core, "{SUM[", [](CommandCall& c) { return arithmetic(c, Operation::Add); });
  registered += add_computed(core, "{SUB[",
                             [](CommandCall& c) { return arithmetic(c, Operation::Subtract); });
  registered += add_computed(core, "{CNV_TOBASE[", [](CommandCall& c) {
    return number_to_base(c.number(1), base_argument(c));
  });
  registered += add_computed(core, "{CNV_FROMBASE[", [](CommandCall& c) {
    return format_general(number_from_base(c.field(1), base_argument(c)));
  });
  registered += add_computed(core, "{CNV_BYTE[", bytes_in_hex);
  registered += add_pure(core, "{CNV_AWID[", awid_card);
  registered += core.commands.add("{CNV_BIOSCRYPT[", [](CommandCall& call) {
    const double number = bioscrypt_identifier(call.argument_text());
    call.trace();
    // A zero identifier, as from a record shorter than 13 characters, empties the whole line
    // rather than putting "0" in it.
    if (number == 0) {
      call.line().text = LineText();
    } else {
      call.replace(format_general(number));
    }
  });
  return registered;
}

}  // namespace tavrin
