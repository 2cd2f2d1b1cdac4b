#include "platform/x11/x11_spare_keycodes.h"

#include <algorithm>
#include <set>

namespace tavrin {

// The spare keycodes are those without symbols when first seen. A keycode
// lent earlier whose symbols were replaced since (a new keymap was loaded)
// belongs to the keymap again.
void X11SpareKeycodes::take_stock() {
  if (!counted_) {
    for (int code = keymap_.min_keycode(); code <= keymap_.max_keycode(); ++code) {
      const auto keycode = static_cast<KeyCode>(code);
      if (!keymap_.has_symbols(keycode)) spares_.push_back({keycode, {NoSymbol, NoSymbol}, 0});
    }
    counted_ = true;
    return;
  }
  std::erase_if(spares_, [this](const Lent& lent) {
    if (lent.last_use == 0) return keymap_.has_symbols(lent.keycode);
    return !keymap_.place_on(lent.keycode, lent.symbols[0], 0, 0).has_value();
  });
}

size_t X11SpareKeycodes::capacity() const { return spares_.size() * kSymbolsPerKeycode; }

std::vector<X11SpareKeycodes::Lent*> X11SpareKeycodes::by_age(bool include_this_line) {
  std::vector<Lent*> found;
  for (Lent& lent : spares_) {
    if (include_this_line || !used_in_this_line(lent)) found.push_back(&lent);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Lent* a, const Lent* b) { return a->last_use < b->last_use; });
  return found;
}

void X11SpareKeycodes::mark_used(KeyCode keycode) {
  for (Lent& lent : spares_) {
    if (lent.keycode == keycode) lent.last_use = ++uses_;
  }
}

void X11SpareKeycodes::lend(Lent& lent, const std::vector<KeySym>& symbols) {
  KeySym row[kSymbolsPerKeycode] = {NoSymbol, NoSymbol};
  std::copy(symbols.begin(), symbols.end(), row);
  std::copy(std::begin(row), std::end(row), lent.symbols);
  lent.last_use = ++uses_;
  XChangeKeyboardMapping(display_, lent.keycode, kSymbolsPerKeycode, row, 1);
}

void X11SpareKeycodes::prepare(const std::vector<KeySym>& keysyms, int group, unsigned active) {
  take_stock();
  line_start_ = uses_;
  std::vector<KeySym> missing;
  std::set<KeySym> seen;
  for (const KeySym keysym : keysyms) {
    if (keysym == NoSymbol || !seen.insert(keysym).second) continue;
    if (const auto place = keymap_.find(keysym, group, active)) {
      mark_used(place->keycode);  // already lent: keep it for this line
    } else {
      missing.push_back(keysym);
    }
  }
  if (missing.empty()) return;
  size_t next = 0;
  for (Lent* lent : by_age(false)) {
    if (next >= missing.size()) break;
    const size_t count = std::min<size_t>(kSymbolsPerKeycode, missing.size() - next);
    lend(*lent, {missing.begin() + next, missing.begin() + next + count});
    next += count;
  }
  keymap_.await_own_change();
}

void X11SpareKeycodes::lend_late(KeySym keysym) {
  take_stock();
  auto candidates = by_age(false);
  if (candidates.empty()) candidates = by_age(true);  // more symbols than keycodes
  if (candidates.empty()) return;
  lend(*candidates.front(), {keysym});
  keymap_.await_own_change();
}

void X11SpareKeycodes::release() {
  for (Lent& lent : spares_) {
    if (lent.last_use == 0) continue;
    lend(lent, {});
    lent.last_use = 0;
  }
  XSync(display_, False);
}

}  // namespace tavrin
