#include "platform/x11/x11_spare_keycodes.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace tavrin {
namespace {

// How long a client may take to handle a key event after the server sent it;
// a keycode is not lent anew before. On a busy 2-core machine xterm and a GTK
// entry still misread keys lent anew after 30 ms, in repeated runs never
// after 150 ms.
constexpr std::chrono::milliseconds kClientReadTime{200};

}  // namespace

// The spare keycodes are those without symbols, and those lent by us that
// still hold what we lent them: a keymap loaded since (setxkbmap) takes back
// what it gave symbols to and may leave other keycodes free.
void X11SpareKeycodes::take_stock() {
  std::vector<Spare> stock;
  for (int code = keymap_.min_keycode(); code <= keymap_.max_keycode(); ++code) {
    const auto keycode = static_cast<KeyCode>(code);
    const auto known = std::find_if(spares_.begin(), spares_.end(), [keycode](const Spare& spare) {
      return spare.keycode == keycode;
    });
    const bool still_ours = known != spares_.end() && !known->symbols.empty() &&
                            keymap_.place_on(keycode, known->symbols[0], 0, 0).has_value();
    if (still_ours) {
      stock.push_back(*known);
    } else if (!keymap_.has_symbols(keycode)) {
      Spare free{keycode, {}, 0, {}};
      if (known != spares_.end()) free.last_pressed = known->last_pressed;
      stock.push_back(free);
    }
  }
  spares_ = std::move(stock);
}

bool X11SpareKeycodes::on_a_key(const Row& row, int group, unsigned active) const {
  return std::all_of(row.begin(), row.end(), [&](KeySym keysym) {
    return keymap_.find(keysym, group, active).has_value();
  });
}

void X11SpareKeycodes::mark_used(KeyCode keycode) {
  for (Spare& spare : spares_) {
    if (spare.keycode == keycode) spare.last_use = ++uses_;
  }
}

void X11SpareKeycodes::pressed(KeyCode keycode) {
  for (Spare& spare : spares_) {
    if (spare.keycode == keycode) spare.last_pressed = Clock::now();
  }
}

void X11SpareKeycodes::lend(std::vector<Row> rows) {
  // Rows of one symbol share a keycode two by two, in the order of the first.
  std::vector<Row> keycode_rows;
  size_t half_full = SIZE_MAX;
  for (Row& row : rows) {
    if (row.size() == 1 && half_full != SIZE_MAX) {
      keycode_rows[half_full].push_back(row[0]);
      half_full = SIZE_MAX;
    } else {
      if (row.size() == 1) half_full = keycode_rows.size();
      keycode_rows.push_back(std::move(row));
    }
  }

  std::vector<Spare*> oldest_first;
  for (Spare& spare : spares_) oldest_first.push_back(&spare);
  std::stable_sort(oldest_first.begin(), oldest_first.end(),
                   [](const Spare* a, const Spare* b) { return a->last_use < b->last_use; });
  const size_t count = std::min(keycode_rows.size(), oldest_first.size());
  if (count == 0) return;

  Clock::time_point free_at{};
  for (size_t i = 0; i < count; ++i) {
    free_at = std::max(free_at, oldest_first[i]->last_pressed + kClientReadTime);
  }
  XSync(display_, False);
  std::this_thread::sleep_until(free_at);
  for (size_t i = 0; i < count; ++i) {
    Spare& spare = *oldest_first[i];
    KeySym symbols[kSymbolsPerKeycode] = {NoSymbol, NoSymbol};
    std::copy(keycode_rows[i].begin(), keycode_rows[i].end(), symbols);
    spare.symbols = keycode_rows[i];
    spare.last_use = ++uses_;
    XChangeKeyboardMapping(display_, spare.keycode, kSymbolsPerKeycode, symbols, 1);
  }
  keymap_.await_own_change();
}

void X11SpareKeycodes::prepare(const std::vector<Row>& missing, const std::set<KeyCode>& in_use) {
  take_stock();
  line_rows_ = missing;
  for (const KeyCode keycode : in_use) mark_used(keycode);  // already lent: kept for this line
  // What does not fit waits for its stretch.
  lend(missing);
}

void X11SpareKeycodes::lend_stretch(const Row& row, int group, unsigned active) {
  take_stock();
  std::vector<Row> stretch{row};
  auto next = std::find(line_rows_.begin(), line_rows_.end(), row);
  if (next != line_rows_.end()) ++next;
  for (; next != line_rows_.end(); ++next) {
    if (std::find(stretch.begin(), stretch.end(), *next) == stretch.end() &&
        !on_a_key(*next, group, active)) {
      stretch.push_back(*next);
    }
  }
  lend(std::move(stretch));
}

void X11SpareKeycodes::release() {
  for (Spare& spare : spares_) {
    if (spare.symbols.empty()) continue;
    KeySym none[kSymbolsPerKeycode] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display_, spare.keycode, kSymbolsPerKeycode, none, 1);
    spare.symbols.clear();
  }
  XSync(display_, False);
}

}  // namespace tavrin
