#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tavrin {

// The key symbols a keyboard layout types on some key and level of its first
// group: a keysym-driven keyboard types these, and only these, on every
// compositor.
class LayoutKeysyms {
 public:
  // `layout` as setxkbmap names it ("us", "de", "fr(azerty)"); nothing when it does not compile.
  static std::optional<LayoutKeysyms> of(const std::string& layout);
  bool types(std::uint32_t keysym) const { return keysyms_.count(keysym) != 0; }

 private:
  std::set<std::uint32_t> keysyms_;
};

}  // namespace tavrin
