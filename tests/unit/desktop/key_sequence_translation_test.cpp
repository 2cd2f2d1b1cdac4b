#include "desktop/key_sequence_translation.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Kind = KeyAction::Kind;

KeyAction press(unsigned char c, unsigned char character = 0) {
  return {Kind::Press, c, character};
}
KeyAction shifted(unsigned char c, unsigned char character) {
  return {Kind::ShiftedPress, c, character};
}
KeyAction plain(unsigned char c) { return {Kind::Plain, c}; }
KeyAction hold(unsigned char c) { return {Kind::Hold, c}; }

KeyActions plain_text(std::string_view text) {
  KeyActions actions;
  for (char c : text) actions.push_back(plain(static_cast<unsigned char>(c)));
  return actions;
}

KeyActions operator+(KeyActions first, const KeyActions& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct TranslationCase {
  const char* name;
  std::string key_sequence;
  KeyActions expected;
};

class Translation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, ProducesTheseActions) {
  EXPECT_EQ(translate_key_sequence(GetParam().key_sequence), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    KeyLanguage, Translation,
    ::testing::Values(
        TranslationCase{"Empty", "", {}},
        TranslationCase{"DirectTypesTokensAsText", "a{DIRECT}{ENTER}", plain_text("a{ENTER}")},
        TranslationCase{"DirectAlsoCoversEarlierTokens", "{TAB}{DIRECT}", plain_text("{TAB}")},
        TranslationCase{"F12IsNotF1AndDigits", "{F12}", {press(123)}},
        TranslationCase{"F1ThenDigitKey", "{F1}2", {press(112), press(50, '2')}},
        TranslationCase{"PrintScreenAndHelp", "{PRTSC}{HELP}", {press(44), press(112)}},
        TranslationCase{"ProducedActionsAreNotMatchedAgain",
                        "{+}+{PLUS}",
                        {press(107, '+'), press(107, '+'), press(107, '+')}},
        TranslationCase{"PauseTokens", "{PAUSE.01SEC}{PAUSE2SEC}", {hold(19), hold(23)}},
        TranslationCase{"HoldOfShiftThenPlainLetters", "{SHIFT}ab",
                        KeyActions{hold(16)} + plain_text("ab")},
        TranslationCase{
            "DownAndUpMarkers", "{ALT_DOWN}{ALT_UP}", {{Kind::KeyDown, 18}, {Kind::KeyUp, 18}}},
        TranslationCase{
            "KeypadAndPunctuationKeys",
            "*-.,/[]=;",
            {press(106, '*'), press(109, '-'), press(110, '.'), press(188, ','), press(111, '/'),
             press(219, '['), press(221, ']'), press(187, '='), press(186, ';')}},
        TranslationCase{"ShiftedKeys",
                        "<>:?{%}{^}",
                        {shifted(188, '<'), shifted(190, '>'), shifted(186, ':'), shifted(191, '?'),
                         shifted(53, '%'), shifted(54, '^')}},
        TranslationCase{
            "BracesOfAnUnknownGroup", "{x}", {shifted(219, '{'), plain('x'), shifted(221, '}')}},
        TranslationCase{"SymbolsStayPlain", "!@#$%^&()", plain_text("!@#$%^&()")},
        TranslationCase{"ScrollLockIsHeld", "{SCROLLLOCK}", {hold(145)}},
        TranslationCase{"HighCharactersStayPlain", "\xFC\xFF", plain_text("\xFC\xFF")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tavrin
