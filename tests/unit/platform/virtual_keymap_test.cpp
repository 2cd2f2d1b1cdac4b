#include "platform/wayland/virtual_keymap.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

// What the key at `place` types through the keymap as it is now.
char32_t typed_at(const VirtualKeymap& keymap, const VirtualKeymap::Place& place) {
  xkb_state* state = xkb_state_new(keymap.keymap());
  xkb_state_update_mask(state, place.modifiers, 0, 0, 0, 0, 0);
  const char32_t typed = xkb_state_key_get_utf32(state, static_cast<xkb_keycode_t>(place.keycode));
  xkb_state_unref(state);
  return typed;
}

// Types the line as the keyboard does: its plan first, then each character,
// and reads each back through the keymap in force when its key goes down.
void expect_line_types_itself(VirtualKeymap& keymap, const std::u32string& line) {
  keymap.begin_line(line);
  for (size_t i = 0; i < line.size(); ++i) {
    const auto place = keymap.place_of(line[i]);
    ASSERT_TRUE(place) << "character " << i;
    EXPECT_LE(place->keycode, 255) << "character " << i;
    EXPECT_EQ(typed_at(keymap, *place), line[i]) << "character " << i;
  }
}

struct LayoutLine {
  const char* layout;
  std::u32string line;
};

class VirtualKeymapLines : public ::testing::TestWithParam<LayoutLine> {};

TEST_P(VirtualKeymapLines, EveryCharacterTypesItself) {
  const auto keymap = VirtualKeymap::create(GetParam().layout);
  ASSERT_TRUE(keymap);
  expect_line_types_itself(*keymap, GetParam().line);
  // The next line reuses what is lent and lends what it lacks.
  expect_line_types_itself(*keymap, U"Σ Ж 漢字 🙂 Lot 42");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, VirtualKeymapLines,
    ::testing::Values(LayoutLine{"us", U"Lot 0123 Café €5 Straße Ω +-*/."},
                      LayoutLine{"de", U"Lot 0123 Café €5 Straße Ω +-*/. yz@"},
                      LayoutLine{"fr", U"Lot 0123 Café €5 Straße Ω +-*/. aqwz"},
                      LayoutLine{"ru", U"Lot 0123 Café Привет ЁЖ qwerty QWERTY"},
                      LayoutLine{"us", U"ÀÁÂÃÄÅÆÇ àáâãäåæç ß ÿ Ÿ ŒœŠš ‰ † “quoted” – —"}));

// A line with more distinct characters than there are free keycodes is lent
// in stretches, and each stretch still types every character as itself.
TEST(VirtualKeymap, LineBeyondTheFreeKeycodesIsLentInStretches) {
  const auto keymap = VirtualKeymap::create("us");
  ASSERT_TRUE(keymap);
  std::u32string line;
  for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) line += c;
  expect_line_types_itself(*keymap, line);
}

TEST(VirtualKeymap, ChangedReportsEachNewKeymapOnce) {
  const auto keymap = VirtualKeymap::create("us");
  ASSERT_TRUE(keymap);
  EXPECT_TRUE(keymap->changed());  // the first upload
  EXPECT_FALSE(keymap->changed());
  keymap->begin_line(U"abc 123");
  EXPECT_FALSE(keymap->changed());  // nothing to lend
  const std::string before = keymap->text();
  keymap->begin_line(U"€");
  EXPECT_TRUE(keymap->changed());
  EXPECT_NE(keymap->text(), before);
  keymap->begin_line(U"€");
  EXPECT_FALSE(keymap->changed());  // still lent
}

TEST(VirtualKeymap, LayoutNamesThatAreNotPlainLayoutsAreRefused) {
  for (const char* layout : {"", "us\" }; xkb_symbols { include \"de", "no_such_layout"}) {
    EXPECT_FALSE(VirtualKeymap::create(layout)) << layout;
  }
}

}  // namespace
}  // namespace tavrin
