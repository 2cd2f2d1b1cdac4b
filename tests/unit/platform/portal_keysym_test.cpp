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
    context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{nullptr, nullptr, "us", nullptr, nullptr};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ASSERT_TRUE(keymap_);
  }
  void TearDown() override {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  bool on_key(const char* name, std::uint32_t keysym) const {
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap_, name);
    for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap_, key, 0);
         ++level) {
      const xkb_keysym_t* keysyms = nullptr;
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

// A key named by its virtual key reaches the compositor as the symbol of that same key, so it
// does what the key does on a keyboard. F13 to F16 go as themselves, where the keymap gives
// their keys launcher symbols.
TEST_F(UsKeys, EveryNamedKeyGoesAsTheSymbolOfItsOwnKey) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.virtual_key >= 124 && named.virtual_key <= 127) continue;
    const std::uint32_t keysym = keysym_of({named.virtual_key, 0, KeyDirection::Down, 0});
    EXPECT_TRUE(on_key(named.name, keysym))
        << "virtual key " << named.virtual_key << " gives " << std::hex << keysym;
  }
  for (const SymbolKey& symbol : kSymbolKeys) {
    EXPECT_EQ(keysym_of({symbol.virtual_key, 0, KeyDirection::Down, 0}), symbol.keysym);
  }
  for (int letter = 0; letter < 26; ++letter) {
    const std::uint32_t keysym = keysym_of({'A' + letter, 0, KeyDirection::Down, 0});
    EXPECT_TRUE(on_key(kLetterPositions[letter], keysym)) << static_cast<char>('A' + letter);
  }
}

TEST(PortalKeysym, ACharacterGoesAsItselfWhateverItsKey) {
  const std::u32string line = U"Lot 0123 Café €5 Straße Ω +-*/. ж 中 😀";
  for (const char32_t character : line) {
    // The virtual key a character comes with does not count: "é" may ride on the "2" key.
    const std::uint32_t keysym = keysym_of({'2', 0, KeyDirection::Down, character});
    EXPECT_EQ(xkb_keysym_to_utf32(keysym), character)
        << std::hex << static_cast<std::uint32_t>(character);
  }
  EXPECT_EQ(keysym_of({255, 0, KeyDirection::Down, 0}), 0u) << "no key";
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
  EXPECT_FALSE(LayoutKeysyms::of("no-such-layout"));
}

}  // namespace
}  // namespace tavrin
