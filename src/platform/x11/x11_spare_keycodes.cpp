#include "platform/x11/x11_spare_keycodes.h"

#include <algorithm>
#include <set>

namespace tavrin {

// The spare keycodes are those without symbols, and those lent by us that
// still hold what we lent them: a keymap loaded since (setxkbmap) takes back
// what it gave symbols to and may leave other keycodes free.
void X11SpareKeycodes::take_stock() {
  std::vector<Lent> stock;
  for (int code = keymap_.min_keycode(); code <= keymap_.max_keycode(); ++code) {
    const auto keycode = static_cast<KeyCode>(code);
    const auto known = std::find_if(spares_.begin(), spares_.end(), [keycode](const Lent& lent) {
      return lent.keycode == keycode;
    });
    const bool still_ours = known != spares_.end() && known->last_use != 0 &&
                            keymap_.place_on(keycode, known->symbols[0], 0, 0).has_value();
    if (still_ours) {
      stock.push_back(*known);
    } else if (!keymap_.has_symbols(keycode)) {
      stock.push_back({keycode, {NoSymbol, NoSymbol}, 0});
    }
  }
  spares_ = std::move(stock);
}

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
