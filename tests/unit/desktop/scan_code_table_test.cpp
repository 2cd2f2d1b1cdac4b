#include "desktop/scan_code_table.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct LookupCase {
  const char* name;
  KeyboardLayout layout;
  unsigned char code;
  ScanLookup mode;
  int expected;
};

class ScanCodeLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ScanCodeLookup, FindsTheFirstMatchingEntry) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(ScanCodeTable(c.layout).lookup(c.code, c.mode), c.expected);
}

constexpr auto kChar = ScanLookup::Character;
constexpr auto kVk = ScanLookup::VirtualKey;

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScanCodeLookup,
    ::testing::Values(
        LookupCase{"QwertyA", KeyboardLayout::Qwerty, 'A', kChar, 0x1E},
        LookupCase{"AzertyA", KeyboardLayout::Azerty, 'A', kChar, 0x10},
        LookupCase{"AzertyW", KeyboardLayout::Azerty, 'W', kChar, 0x2C},
        LookupCase{"QwertzY", KeyboardLayout::Qwertz, 'Y', kChar, 0x2C},
        LookupCase{"QwertzMinus", KeyboardLayout::Qwertz, '-', kChar, 0x35},
        LookupCase{"QwertzSharpS", KeyboardLayout::Qwertz, 0xDF, kChar, 0x0C},
        LookupCase{"QwertzHasNoBracketKey", KeyboardLayout::Qwertz, '[', kChar, 0},
        LookupCase{"DigitCharacterKeypadCode", KeyboardLayout::Qwerty, '5', kChar, 0x4C},
        LookupCase{"DigitVirtualKeyTopRowFive", KeyboardLayout::Qwerty, 53, kVk, 0x06},
        LookupCase{"DigitVirtualKeyKeypadOne", KeyboardLayout::Qwerty, 49, kVk, 0x4F},
        // In virtual-key mode the code 65 is no key at all, not the letter A.
        LookupCase{"LetterCodeInVirtualKeyMode", KeyboardLayout::Qwerty, 'A', kVk, 0},
        LookupCase{"PeriodCharacterBeforeDeleteKey", KeyboardLayout::Qwerty, 46, kChar, 0x34},
        LookupCase{"DeleteVirtualKey", KeyboardLayout::Qwerty, 46, kVk, 0x53},
        LookupCase{"InsertHasNoEntry", KeyboardLayout::Qwerty, 45, kVk, 0},
        LookupCase{"ShiftedDigitStar", KeyboardLayout::Qwerty, '*', ScanLookup::ShiftedDigit, 0x09},
        LookupCase{"F12", KeyboardLayout::Azerty, 123, kVk, 0x58}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tavrin
