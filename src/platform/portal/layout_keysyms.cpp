#include "platform/portal/layout_keysyms.h"

#include <xkbcommon/xkbcommon.h>

namespace tavrin {

std::optional<LayoutKeysyms> LayoutKeysyms::of(const std::string& layout) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  if (!context) return std::nullopt;
  const xkb_rule_names names{nullptr, nullptr, layout.c_str(), nullptr, nullptr};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_context_unref(context);
  if (!keymap) return std::nullopt;
  LayoutKeysyms found;
  const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, 0);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
      const xkb_keysym_t* keysyms = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &keysyms);
      found.keysyms_.insert(keysyms, keysyms + count);
    }
  }
  xkb_keymap_unref(keymap);
  return found;
}

}  // namespace tavrin
