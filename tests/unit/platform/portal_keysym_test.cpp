/*
 * Checks that keysym_of turns named keys and characters into xkbcommon key symbols, and that
 * LayoutKeysyms knows which symbols a layout can type. The UsKeys fixture compiles the US keymap
 * in SetUp and frees it in TearDown. In between, on_key answers whether a symbol sits on a key
 * given by its keymap name, and the first test walks kKeyPositions through it. The other tests
 * read results back with xkb_keysym_to_utf32, or feed xkb_utf32_to_keysym into LayoutKeysyms.
 */
#include "platform/portal/portal_keysym.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

#include "platform/key_positions.h"
#include "platform/portal/layout_keysyms.h"

namespace tavrin {
namespace {

// The key symbols on a key of the US layout, every level.
class UsKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ignoring the XKB_DEFAULT_* environment variables keeps the host's settings from changing the
    // keymap the test compiles.
    context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{nullptr, nullptr, "us", nullptr, nullptr};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // Stops the test here, before on_key would search a keymap that failed to compile.
    ASSERT_TRUE(keymap_);
  }
  void TearDown() override {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  // Looks the key up by name and searches every shift level of layout 0 for the symbol, returning
  // true on the first match.
  bool on_key(const char* name, std::uint32_t keysym) const {
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap_, name);
    for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap_, key, 0);
         ++level) {
      const xkb_keysym_t* keysyms = nullptr;
      // A level may carry several symbols or none, and each of the count returned is compared.
      const int count = xkb_keymap_key_get_syms_by_level(keymap_, key, 0, level, &keysyms);
      for (int i = 0; i < count; ++i) {
        if (keysyms[i] == keysym) return true;
      }
    }
    return false;
  }

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
};

// A named key reaches the compositor as the symbol of that same key, so it does what the key
// does on a keyboard. F13 to F24 go as themselves, where the keymap gives their keys launcher
// symbols or none.
TEST_F(UsKeys, EveryNamedKeyGoesAsTheSymbolOfItsOwnKey) {
  for (const KeyPosition& position : kKeyPositions) {
    if (position.key >= NamedKey::F13 && position.key <= NamedKey::F24) continue;
    const std::uint32_t keysym = keysym_of({position.key});
    EXPECT_TRUE(on_key(position.name, keysym)) << position.name << " gives " << std::hex << keysym;
  }
}

TEST(PortalKeysym, ACharacterGoesAsItselfAndACapitalAsItsLettersKey) {
  const std::u32string line = U"Lot 0123 Café €5 Straße Ω +-*/. ж 中 😀";
  for (const char32_t character : line) {
    const std::uint32_t keysym = keysym_of({NamedKey::NoKey, character});
    // A capital letter is expected as its lowercase letter's symbol: 'L' gives 'L' - 'A' + 'a',
    // which is 'l'. Every other character is expected unchanged.
    const char32_t expected = is_capital_letter(character) ? character - 'A' + 'a' : character;
    EXPECT_EQ(xkb_keysym_to_utf32(keysym), expected)
        << std::hex << static_cast<std::uint32_t>(character);
  }
  // Given both a named key and a character, keysym_of takes the key's symbol.
  EXPECT_EQ(keysym_of({NamedKey::KeypadAdd, U'+'}), static_cast<std::uint32_t>(XKB_KEY_KP_Add))
      << "a key with both goes by its name";
  EXPECT_EQ(keysym_of({}), 0u) << "no key";
}

TEST(LayoutKeysyms, ALayoutTypesItsOwnCharactersOnAnyLevel) {
  struct Case {
    const char* layout;
    std::u32string types;
    std::u32string lacks;
  };
  const Case cases[] = {
      {"us", U"aA1!~ ", U"éßΩж"},
      {"de", U"ßäÄ€@", U"éж"},
      {"fr", U"éèàç€", U"ñж"},
      {"gr", U"Ωω", U"ж"},
  };
  for (const Case& c : cases) {
    const auto layout = LayoutKeysyms::of(c.layout);
    ASSERT_TRUE(layout) << c.layout;
    for (const char32_t character : c.types) {
      EXPECT_TRUE(layout->types(xkb_utf32_to_keysym(character)))
          << c.layout << " " << std::hex << static_cast<std::uint32_t>(character);
    }
    for (const char32_t character : c.lacks) {
      EXPECT_FALSE(layout->types(xkb_utf32_to_keysym(character)))
          << c.layout << " " << std::hex << static_cast<std::uint32_t>(character);
    }
  }
  // An unknown layout yields an empty result, not a fallback layout.
  EXPECT_FALSE(LayoutKeysyms::of("no-such-layout"));
}

}  // namespace
}  // namespace tavrin
