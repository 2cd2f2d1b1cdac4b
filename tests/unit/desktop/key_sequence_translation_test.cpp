#include "desktop/key_sequence_translation.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Kind = KeyAction::Kind;
using enum NamedKey;

KeyAction press(NamedKey key, char32_t character = 0) { return {Kind::Press, {key, character}}; }
KeyAction character(char32_t c) { return {Kind::Press, {NoKey, c}}; }
KeyAction hold(NamedKey key) { return {Kind::Hold, {key}}; }
KeyAction pause(double seconds) { return {Kind::Pause, {}, seconds}; }

// Text no token names, as plain_character_action() types it.
KeyActions plain_text(std::u32string_view text) {
  KeyActions actions;
  for (const char32_t c : text) {
    if (c == ' ') {
      actions.push_back(press(Space));
    } else if (c >= '0' && c <= '9') {
      actions.push_back(press(static_cast<NamedKey>(static_cast<int>(Keypad0) + (c - '0'))));
    } else {
      actions.push_back(character(c));
    }
  }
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
        TranslationCase{"DirectTypesTokensAsText", "a{DIRECT}{ENTER}", plain_text(U"a{ENTER}")},
        TranslationCase{"DirectAlsoCoversEarlierTokens", "{TAB}{DIRECT}", plain_text(U"{TAB}")},
        TranslationCase{"DirectDigitsAreKeypadKeys", "{DIRECT}1 0", plain_text(U"1 0")},
        TranslationCase{"F12IsNotF1AndDigits", "{F12}", {press(F12)}},
        TranslationCase{"F1ThenDigit", "{F1}2", {press(F1), character('2')}},
        TranslationCase{"PrintScreenAndHelp", "{PRTSC}{HELP}", {press(PrintScreen), press(F1)}},
        TranslationCase{"ProducedActionsAreNotMatchedAgain",
                        "{+}+{PLUS}",
                        {press(KeypadAdd, '+'), press(KeypadAdd, '+'), press(KeypadAdd, '+')}},
        TranslationCase{"PauseTokens", "{PAUSE.01SEC}{PAUSE2SEC}", {pause(0.01), pause(2)}},
        TranslationCase{"HoldOfShiftThenPlainLetters", "{SHIFT}ab",
                        KeyActions{hold(Shift)} + plain_text(U"ab")},
        TranslationCase{"DownAndUpMarkers",
                        "{ALT_DOWN}{ALT_UP}",
                        {{Kind::KeyDown, {Alt}}, {Kind::KeyUp, {Alt}}}},
        TranslationCase{"KeypadSignsAndCharacters",
                        "*-.,/[]=;",
                        {press(KeypadMultiply, '*'), press(KeypadSubtract, '-'),
                         press(KeypadDecimal, '.'), character(','), press(KeypadDivide, '/'),
                         character('['), character(']'), character('='), character(';')}},
        TranslationCase{"SignsThatNeedShiftOnSomeLayouts",
                        "<>:?{%}{^}{PERCENT}{ACCENTC}",
                        {character('<'), character('>'), character(':'), character('?'),
                         character('%'), character('^'), character('%'), character('^')}},
        TranslationCase{"BracesOfAnUnknownGroup", "{x}", plain_text(U"{x}")},
        TranslationCase{"SymbolsStayPlain", "!@#$%^&()", plain_text(U"!@#$%^&()")},
        TranslationCase{"ScrollLockIsHeld", "{SCROLLLOCK}", {hold(ScrollLock)}},
        TranslationCase{"CodePageCharactersAsUnicode", "\xFC\x80", plain_text(U"\u00FC\u20AC")},
        TranslationCase{
            "GroupInsideBraces", "{{ENTER}}", {character('{'), press(Enter), character('}')}},
        TranslationCase{"BraceBeforeAGroup", "{x{TAB}", plain_text(U"{x") + KeyActions{press(Tab)}},
        TranslationCase{"UnclosedGroupIsItsCharacters", "{PAUSE.1SEC",
                        plain_text(U"{PAUSE") +
                            KeyActions{press(KeypadDecimal, '.'), character('1')} +
                            plain_text(U"SEC")},
        TranslationCase{
            "GroupAfterAClosingBrace", "}{F1}}", {character('}'), press(F1), character('}')}}),
    [](const auto& info) { return info.param.name; });

// The translation reads a sequence in one pass, which gives the actions of
// applying the tokens one after another in their order only while every
// group "{...}" holds no brace and comes before each one-character token it
// holds.
TEST(KeySequenceTokens, GroupsHoldNoBraceAndComeBeforeTheCharactersTheyHold) {
  const std::vector<std::string_view> tokens = key_sequence_tokens();
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (token.size() == 1) continue;
    ASSERT_TRUE(token.front() == '{' && token.back() == '}') << token;
    const std::string_view inside = token.substr(1, token.size() - 2);
    EXPECT_EQ(inside.find_first_of("{}"), std::string_view::npos) << token;
    for (size_t j = 0; j < i; ++j) {
      if (tokens[j].size() != 1) continue;
      EXPECT_EQ(inside.find(tokens[j]), std::string_view::npos) << token << " holds " << tokens[j];
    }
  }
}

}  // namespace
}  // namespace tavrin
