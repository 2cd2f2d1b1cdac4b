/*
 * Tests convert_to_escapes, which splits a notation into numeric fields, reads each one in the
 * chosen base and writes its value as an {ASCII:n} escape. A table of named cases covers prefixes,
 * suffixes, separators, bases and inputs with no digits. Separate tests fix the 500-field limit,
 * the handling of oversize fields and the counting of empty fields.
 */
#include "presenters/hex_bin_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

struct Notation {
  const char* name;
  std::string input;
  // An empty optional means no base was chosen, and the result is then empty.
  std::optional<ConverterBase> base;
  std::string escapes;
};

class ConverterTest : public ::testing::TestWithParam<Notation> {};

TEST_P(ConverterTest, TurnsTheNotationIntoEscapes) {
  EXPECT_EQ(convert_to_escapes(GetParam().input, GetParam().base), GetParam().escapes);
}

constexpr auto kHex = ConverterBase::Hex;
constexpr auto kBin = ConverterBase::Bin;
constexpr auto kDec = ConverterBase::Dec;

INSTANTIATE_TEST_SUITE_P(
    Notations, ConverterTest,
    ::testing::Values(
        Notation{"InitialText", "00,44,FF 0xFF [FF] FF", kHex,
                 "{ASCII:0}{ASCII:68}{ASCII:255}{ASCII:255}{ASCII:255}{ASCII:255}"},
        Notation{"CPrefixes", "0x01 0x0F", kHex, "{ASCII:1}{ASCII:15}"},
        Notation{"LowerCasePrefixAndDigits", "0x1b 0x0d", kHex, "{ASCII:27}{ASCII:13}"},
        Notation{"Commas", "01,0F", kHex, "{ASCII:1}{ASCII:15}"},
        Notation{"Brackets", "[01][0F]", kHex, "{ASCII:1}{ASCII:15}"},
        Notation{"Parentheses", "(02)(1B)", kHex, "{ASCII:2}{ASCII:27}"},
        Notation{"HexSuffixAndDashes", "1Bh-40h", kHex, "{ASCII:27}{ASCII:64}"},
        Notation{"BlanksAroundAreTrimmed", "   0D 0A   ", kHex, "{ASCII:13}{ASCII:10}"},
        Notation{"AboveAByteIsWrittenUnchanged", "1FF", kHex, "{ASCII:511}"},
        Notation{"BinaryField", "101", kBin, "{ASCII:5}"},
        Notation{"BinaryBytes", "00001101 00001010", kBin, "{ASCII:13}{ASCII:10}"},
        Notation{"NotBinaryGivesZero", "102", kBin, "{ASCII:0}"},
        Notation{"Decimals", "13 10", kDec, "{ASCII:13}{ASCII:10}"},
        Notation{"DecimalStopsAtALetter", "1A", kDec, "{ASCII:1}"},
        Notation{"DecimalLetterFirstIsZero", "A1", kDec, "{ASCII:0}"},
        Notation{"WordsKeepTheirHexLetters", "hello, world!", kHex, "{ASCII:14}{ASCII:13}"},
        Notation{"NoDigitAtAll", "xyz", kHex, ""}, Notation{"OnlySeparators", " ;:- ,, ", kHex, ""},
        Notation{"Empty", "", kHex, ""}, Notation{"NoBaseChosen", "41 42", std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

TEST(ConverterLimits, FieldsAfterThe500thAreIgnored) {
  std::string input;
  // 500 fields of 41 followed by 100 fields of 42; none of the 42 fields may appear.
  for (int i = 0; i < 600; ++i) input += i < 500 ? "41," : "42,";
  const std::string result = convert_to_escapes(input, ConverterBase::Hex);
  EXPECT_EQ(result.find("{ASCII:66}"), std::string::npos);
  EXPECT_EQ(result.size(), 500 * std::string("{ASCII:65}").size());
}

TEST(ConverterLimits, AFieldTooLongForAMachineNumberGivesOneEscape) {
  // However many F digits there are, the result must begin with one escape and contain no second
  // '{'.
  for (const size_t digits : {20, 200, 400, 100000}) {
    const std::string result = convert_to_escapes(std::string(digits, 'F'), ConverterBase::Hex);
    EXPECT_EQ(result.rfind("{ASCII:", 0), 0U) << digits;
    EXPECT_EQ(result.find('{', 1), std::string::npos) << digits;
  }
}

TEST(ConverterLimits, EmptyFieldsCountTowardsThe500) {
  // 499 doubled separators give empty fields 2, 4 ... 998: only the first 250 values are read.
  std::string input;
  // Each repeat writes a 41 field and then an empty field, so the 500 fields counted hold only 250
  // values.
  for (int i = 0; i < 600; ++i) input += "41,,";
  EXPECT_EQ(convert_to_escapes(input, ConverterBase::Hex).size(),
            250 * std::string("{ASCII:65}").size());
}

}  // namespace
}  // namespace tavrin
