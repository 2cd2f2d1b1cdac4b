/*
 * Builds the keymap a virtual keyboard uploads: the named layout compiled once as a fixed base,
 * then recompiled whole with extra key lines for every loan that KeycodeLending holds.
 * take_stock() tells the lending which keycodes the base names but leaves empty. begin_line() and
 * place_of() look characters up with find() and ask the lending for keycodes only for what no key
 * types. apply() rebuilds and records the upload time, and changed() hands it out once. A rebuild
 * that fails to compile leaves the last good keymap and its text in place.
 */
#include "platform/wayland/virtual_keymap.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <utility>

namespace tavrin {
namespace {

// take_stock() clamps the base's highest keycode to this, so no keycode above it is offered for
// lending.
constexpr int kLastReadableKeycode = 255;

// Key symbols of the Lock and NumLock modifiers: a level they select is not
// used, the state they leave is not the sender's to set.
bool selects_by_lock(xkb_keymap* keymap, xkb_mod_mask_t mask) {
  // A name the keymap lacks yields XKB_MOD_INVALID and is skipped, so a mask is rejected only for
  // a bit that belongs to Caps or NumLock.
  for (const char* name : {XKB_MOD_NAME_CAPS, XKB_MOD_NAME_NUM}) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    if (index != XKB_MOD_INVALID && (mask & (1u << index))) return true;
  }
  return false;
}

// The extra key lines go inside the symbols section after the pc+layout include, so the same text
// serves for the bare base and for every rebuild.
std::string keymap_text(const std::string& layout, const std::string& extra_symbols) {
  return "xkb_keymap {\n"
         "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
         "  xkb_types { include \"complete\" };\n"
         "  xkb_compat { include \"complete\" };\n"
         "  xkb_symbols { include \"pc+" +
         layout + "\"\n" + extra_symbols + "  };\n};\n";
}

// Null when the text fails to compile; the caller owns the returned reference and releases it with
// xkb_keymap_unref.
xkb_keymap* compile(xkb_context* context, const std::string& text) {
  return xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
}

}  // namespace

std::unique_ptr<VirtualKeymap> VirtualKeymap::create(const std::string& layout) {
  // The layout name goes into keymap text: only what a layout name holds.
  const bool plain = !layout.empty() && std::all_of(layout.begin(), layout.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '_' ||
           c == '-';
  });
  if (!plain) return nullptr;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return nullptr;
  // base_ is the layout alone and never changes. It decides which keycodes are free and supplies
  // the key names that rebuild() writes.
  xkb_keymap* base = compile(context, keymap_text(layout, ""));
  if (!base) {
    xkb_context_unref(context);
    return nullptr;
  }
  std::unique_ptr<VirtualKeymap> keymap(new VirtualKeymap(context, layout, base));
  // If the first build fails, the unique_ptr deletes the object, and its destructor releases the
  // context and the base.
  if (!keymap->rebuild()) return nullptr;
  // The first changed() then reports the clock's epoch, so the initial keymap is uploaded without
  // waiting.
  keymap->change_ = KeycodeLending::Clock::time_point{};
  return keymap;
}

VirtualKeymap::VirtualKeymap(xkb_context* context, std::string layout, xkb_keymap* base)
    : context_(context), layout_(std::move(layout)), base_(base) {}

VirtualKeymap::~VirtualKeymap() {
  xkb_keymap_unref(keymap_);
  xkb_keymap_unref(base_);
  xkb_context_unref(context_);
}

// Every keycode the layout leaves without symbols but names is free.
void VirtualKeymap::take_stock() {
  lending_.take_stock(
      static_cast<int>(xkb_keymap_min_keycode(base_)),
      std::min<int>(kLastReadableKeycode, static_cast<int>(xkb_keymap_max_keycode(base_))),
      [this](int keycode) {
        // A free key needs a name, because rebuild() can only write a key into the text by name,
        // and no layout may give it symbols.
        return xkb_keymap_key_get_name(base_, keycode) != nullptr &&
               xkb_keymap_num_layouts_for_key(base_, keycode) == 0;
      },
      [](int, const KeycodeLending::Row&) { return true; });
}

bool VirtualKeymap::rebuild() {
  std::string extra;
  // A loan with two symbols on a key named NAME becomes the line `key <NAME> { [ sym0, sym1 ] };`,
  // with the symbols in level order under their keysym names.
  for (const KeycodeLending::Loan& loan : lending_.loans()) {
    extra += "    key <" + std::string(xkb_keymap_key_get_name(base_, loan.keycode)) + "> { [ ";
    for (size_t i = 0; i < loan.symbols.size(); ++i) {
      char name[64];
      xkb_keysym_get_name(loan.symbols[i], name, sizeof name);
      extra += (i ? ", " : "") + std::string(name);
    }
    extra += " ] };\n";
  }
  const std::string text = keymap_text(layout_, extra);
  xkb_keymap* keymap = compile(context_, text);
  // On a compile failure keymap_ and text_ keep the previous build.
  if (!keymap) return false;
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  // text_ is libxkbcommon's serialization of the compiled keymap, with every include resolved, not
  // the short source text; a null result leaves it empty.
  char* full = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
  text_ = full ? full : "";
  free(full);
  return true;
}

void VirtualKeymap::apply(const KeycodeLending::Lending& lending) {
  if (lending.loans.empty()) return;
  if (!rebuild()) return;
  // Several lendings before one changed() keep the latest not_before. With no change pending, the
  // epoch is the lower bound.
  change_ = std::max(change_.value_or(KeycodeLending::Clock::time_point{}), lending.not_before);
}

std::optional<KeycodeLending::Clock::time_point> VirtualKeymap::changed() {
  // The change is reported once; later calls return nullopt until apply() sets a new one.
  return std::exchange(change_, std::nullopt);
}

std::optional<VirtualKeymap::Place> VirtualKeymap::find(xkb_keysym_t keysym) const {
  std::optional<Place> best;
  // A keysym whose lower and upper forms differ is a letter. A lowercase letter is then accepted
  // only on a level reached with no modifiers.
  const bool letter = xkb_keysym_to_lower(keysym) != xkb_keysym_to_upper(keysym);
  const xkb_keycode_t last = xkb_keymap_max_keycode(keymap_);
  for (xkb_keycode_t keycode = xkb_keymap_min_keycode(keymap_); keycode <= last; ++keycode) {
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, keycode, 0);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
      const xkb_keysym_t* symbols = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap_, keycode, 0, level, &symbols);
      // Only levels that produce exactly this one keysym count; an empty level or one producing
      // several keysyms is skipped.
      if (count != 1 || symbols[0] != keysym) continue;
      // At most 16 masks per level are read.
      xkb_mod_mask_t masks[16];
      const size_t mask_count =
          xkb_keymap_key_get_mods_for_level(keymap_, keycode, 0, level, masks, 16);
      for (size_t i = 0; i < mask_count; ++i) {
        if (selects_by_lock(keymap_, masks[i])) continue;
        if (letter && keysym == xkb_keysym_to_lower(keysym) && masks[i] != 0) continue;
        // The mask with the fewest bits wins, and a tie keeps the first found. Shift alone (one
        // bit) beats Shift plus Mod5 (two bits).
        if (!best || std::popcount(masks[i]) < std::popcount(best->modifiers)) {
          best = Place{static_cast<int>(keycode), masks[i]};
        }
      }
    }
  }
  return best;
}

void VirtualKeymap::begin_line(const std::u32string& characters) {
  take_stock();
  std::vector<KeycodeLending::Row> missing;
  std::set<int> in_use;
  for (const char32_t character : characters) {
    const KeycodeLending::Row row = row_to_lend(character);
    std::optional<Place> place;
    const xkb_keysym_t named = xkb_utf32_to_keysym(character);
    // The row's first symbol is tried before the character's own keysym. A character found either
    // way marks its keycode as used by the line; one found neither way adds its row once, however
    // often the line repeats it.
    for (const xkb_keysym_t keysym : {row[0], named}) {
      if (!place && keysym != XKB_KEY_NoSymbol) place = find(keysym);
    }
    if (place) {
      in_use.insert(place->keycode);
    } else if (std::find(missing.begin(), missing.end(), row) == missing.end()) {
      missing.push_back(row);
    }
  }
  // The missing rows and the keycodes the line already uses go to the lending in one call. apply()
  // rebuilds only when the result holds loans.
  apply(lending_.prepare(missing, in_use));
}

std::optional<VirtualKeymap::Place> VirtualKeymap::place_of(char32_t character) {
  const KeycodeLending::Row row = row_to_lend(character);
  // For 'A' to 'Z' the row's second symbol is sought, for any other character its first; 'Q' looks
  // for row[1].
  const xkb_keysym_t wanted = character >= 'A' && character <= 'Z' ? row[1] : row[0];
  // The character's own keysym comes first, so lending happens only when neither keysym sits on
  // any key.
  for (const xkb_keysym_t keysym : {xkb_utf32_to_keysym(character), wanted}) {
    if (keysym == XKB_KEY_NoSymbol) continue;
    if (const auto place = find(keysym)) return place;
  }
  take_stock();
  // Stock is refreshed just before lending. The callback reports whether every symbol of a row is
  // already found on the current keymap.
  apply(lending_.lend_stretch(row, [this](const KeycodeLending::Row& next) {
    return std::all_of(next.begin(), next.end(),
                       [this](KeycodeLending::Symbol keysym) { return find(keysym).has_value(); });
  }));
  // Looked up again after apply(); still nullopt when nothing was lent or the rebuild failed.
  return find(wanted);
}

int VirtualKeymap::keycode_named(const char* name) const {
  const xkb_keycode_t keycode = xkb_keymap_key_by_name(keymap_, name);
  return keycode == XKB_KEYCODE_INVALID ? 0 : static_cast<int>(keycode);
}

std::uint32_t VirtualKeymap::modifier(const char* name) const {
  const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, name);
  // A modifier the keymap lacks gives 0, so OR-ing the result into a mask then changes nothing.
  return index == XKB_MOD_INVALID ? 0 : 1u << index;
}

void VirtualKeymap::pressed(int keycode) {
  lending_.pressed(keycode, KeycodeLending::Clock::now());
}

}  // namespace tavrin
