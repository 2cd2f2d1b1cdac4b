#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/keycode_lending.h"

namespace tavrin {

// The keymap a virtual keyboard uploads: an ordinary layout without the
// multimedia keys, whose keycodes (up to 255, which X clients can read) are
// lent to the characters a line needs that the layout lacks, as
// KeycodeLending decides. The keyboard is the only user of this keymap, so
// it is rebuilt whole on each change and the user's own layout is never
// touched.
class VirtualKeymap {
 public:
  // A key and the modifiers (xkb masks) that select the wanted level.
  struct Place {
    int keycode = 0;  // xkb keycode (evdev code + 8)
    std::uint32_t modifiers = 0;
  };

  // `layout` as setxkbmap names it ("us", "de", "fr(azerty)"); null when it
  // does not compile.
  static std::unique_ptr<VirtualKeymap> create(const std::string& layout);
  ~VirtualKeymap();
  VirtualKeymap(const VirtualKeymap&) = delete;
  VirtualKeymap& operator=(const VirtualKeymap&) = delete;

  // The keymap text to upload, changed by begin_line() and place_of() when
  // they lend; changed() says so once, with the time before which the new
  // keymap must not be uploaded.
  const std::string& text() const { return text_; }
  std::optional<KeycodeLending::Clock::time_point> changed();

  // Lends, before the line's first key, what the line's characters need.
  void begin_line(const std::u32string& characters);
  // Where `character` is typed; lends it a keycode when no key has it.
  std::optional<Place> place_of(char32_t character);
  // Where `keysym` sits without lending; a letter only on its own level.
  std::optional<Place> find(xkb_keysym_t keysym) const;
  // A key by its XKB name ("RTRN"); 0 when the layout has none.
  int keycode_named(const char* name) const;
  // The xkb mask of a modifier by name ("Shift", "Control", "Mod1").
  std::uint32_t modifier(const char* name) const;
  // A key event on `keycode` was sent now.
  void pressed(int keycode);
  xkb_keymap* keymap() const { return keymap_; }

 private:
  VirtualKeymap(xkb_context* context, std::string layout, xkb_keymap* base);
  bool rebuild();
  void apply(const KeycodeLending::Lending& lending);
  void take_stock();

  xkb_context* context_;
  std::string layout_;
  xkb_keymap* base_;
  xkb_keymap* keymap_ = nullptr;
  std::string text_;
  KeycodeLending lending_;
  std::optional<KeycodeLending::Clock::time_point> change_;
};

}  // namespace tavrin
