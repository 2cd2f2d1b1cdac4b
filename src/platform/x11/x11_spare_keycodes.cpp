#include "platform/x11/x11_spare_keycodes.h"

#include <algorithm>
#include <thread>

namespace tavrin {
namespace {

KeycodeLending::Row lending_row(const X11SpareKeycodes::Row& row) {
  return KeycodeLending::Row(row.begin(), row.end());
}

}  // namespace

void X11SpareKeycodes::take_stock() {
  if (stock_load_ == keymap_.loads()) return;
  stock_load_ = keymap_.loads();
  lending_.take_stock(
      keymap_.min_keycode(), keymap_.max_keycode(),
      [this](int keycode) { return !keymap_.has_symbols(static_cast<KeyCode>(keycode)); },
      [this](int keycode, const KeycodeLending::Row& lent) {
        return keymap_.place_on(static_cast<KeyCode>(keycode), lent[0], 0, 0).has_value();
      });
}

void X11SpareKeycodes::apply(const KeycodeLending::Lending& lending) {
  if (lending.loans.empty()) return;
  XSync(display_, False);
  std::this_thread::sleep_until(lending.not_before);
  for (const KeycodeLending::Loan& loan : lending.loans) {
    KeySym symbols[KeycodeLending::kSymbolsPerKeycode] = {NoSymbol, NoSymbol};
    std::copy(loan.symbols.begin(), loan.symbols.end(), symbols);
    XChangeKeyboardMapping(display_, loan.keycode, KeycodeLending::kSymbolsPerKeycode, symbols, 1);
  }
  keymap_.await_own_change();
}

void X11SpareKeycodes::prepare(const std::vector<Row>& missing, const std::set<KeyCode>& in_use) {
  take_stock();
  std::vector<KeycodeLending::Row> rows;
  for (const Row& row : missing) rows.push_back(lending_row(row));
  apply(lending_.prepare(rows, std::set<int>(in_use.begin(), in_use.end())));
}

void X11SpareKeycodes::lend_stretch(const Row& row, int group, unsigned active) {
  take_stock();
  apply(lending_.lend_stretch(lending_row(row), [&](const KeycodeLending::Row& next) {
    return std::all_of(next.begin(), next.end(), [&](KeycodeLending::Symbol keysym) {
      return keymap_.find(keysym, group, active).has_value();
    });
  }));
}

// The clock is read only for a spare keycode: most keys are not, and a line
// sends thousands.
void X11SpareKeycodes::pressed(KeyCode keycode) {
  if (lending_.is_spare(keycode)) lending_.pressed(keycode, KeycodeLending::Clock::now());
}

void X11SpareKeycodes::release() {
  stock_load_.reset();
  for (const int keycode : lending_.release()) {
    KeySym none[KeycodeLending::kSymbolsPerKeycode] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display_, keycode, KeycodeLending::kSymbolsPerKeycode, none, 1);
  }
  XSync(display_, False);
}

}  // namespace tavrin
