#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace tavrin {

// Which keycodes without symbols of their own are lent which key symbols, for
// characters no key of the keymap types: a row of one or two symbols a keycode,
// the second on its Shift level (a letter and its capital share one, so Shift
// works as on any key). A client reads a key's symbol when it handles the key
// event, which may be long after the key went down, and reads a keycode the
// new way as soon as it learns of a change, even for keys still in its queue.
// So
// - the rows a line needs are lent before its first key goes down;
// - a keycode is lent anew only once its last key event is old enough for any
//   client to have handled it, the one unused longest first; on X, where a
//   client fetches a change of the keymap when it handles a key after it, a
//   line's first lending also waits until the last key on any spare keycode is
//   that old (an XKB client still fetching the change of one line when the
//   next line's arrived lost the next for good and read that line's lent
//   letters as NoSymbol);
// - a row keeps its keycode while it stays lent, so text that repeats changes
//   the keymap once.
// A line that needs more rows than there are spare keycodes is typed in
// stretches: when a row is missing, the rows that follow it are lent with it.
// The keyboards apply the loans; this class only decides them.
class KeycodeLending {
 public:
  using Symbol = std::uint32_t;
  using Row = std::vector<Symbol>;
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kSymbolsPerKeycode = 2;
  // How long a client may take to handle a key event after it was sent. On a
  // busy 2-core machine xterm and a GTK entry still misread keys lent anew
  // after 30 ms, in repeated runs never after 150 ms.
  static constexpr std::chrono::milliseconds kClientReadTime{200};

  struct Loan {
    int keycode = 0;
    Row symbols;
  };
  // Keycodes to lend, not before `not_before`.
  struct Lending {
    std::vector<Loan> loans;
    Clock::time_point not_before{};
  };
  // What a lending waits for: the last key on the keycodes it lends; or, at the
  // start of a line, the last key on any spare keycode.
  enum class Wait { ForLentKeycodes, ForAnySpareAtALineStart };

  explicit KeycodeLending(Wait wait = Wait::ForLentKeycodes) : wait_(wait) {}

  // The keycodes that can be lent now: those `is_free`, and those lent here
  // that `still_holds` what they were lent (a keymap loaded since takes back
  // what it gave symbols to and may leave other keycodes free).
  void take_stock(int first, int last, const std::function<bool(int)>& is_free,
                  const std::function<bool(int, const Row&)>& still_holds) {
    std::vector<Spare> stock;
    for (int keycode = first; keycode <= last; ++keycode) {
      const Spare* known = find(keycode);
      if (known && !known->symbols.empty() && still_holds(keycode, known->symbols)) {
        stock.push_back(*known);
      } else if (is_free(keycode)) {
        Spare free{keycode, {}, 0, {}};
        if (known) free.last_pressed = known->last_pressed;
        stock.push_back(free);
      }
    }
    spares_ = std::move(stock);
  }

  // At the start of a line: the rows the line needs that no key types, in the
  // order it needs them, and the keycodes it types on already.
  Lending prepare(const std::vector<Row>& missing, const std::set<int>& in_use) {
    line_rows_ = missing;
    for (Spare& spare : spares_) {
      if (in_use.count(spare.keycode)) spare.last_use = ++uses_;  // kept for this line
    }
    // What does not fit waits for its stretch.
    return lend(missing, wait_ == Wait::ForAnySpareAtALineStart);
  }

  // `row` has no key now: lends it, and as many of the rows of the line that
  // follow it, and that `on_a_key` says no key types, as fit.
  Lending lend_stretch(const Row& row, const std::function<bool(const Row&)>& on_a_key) {
    std::vector<Row> stretch{row};
    auto next = std::find(line_rows_.begin(), line_rows_.end(), row);
    if (next != line_rows_.end()) ++next;
    for (; next != line_rows_.end(); ++next) {
      if (std::find(stretch.begin(), stretch.end(), *next) == stretch.end() && !on_a_key(*next)) {
        stretch.push_back(*next);
      }
    }
    return lend(std::move(stretch), false);
  }

  // Whether `keycode` is one of the spare keycodes, lent or not.
  bool is_spare(int keycode) const { return find(keycode) != nullptr; }

  // A key event on `keycode` was sent at `now`.
  void pressed(int keycode, Clock::time_point now) {
    for (Spare& spare : spares_) {
      if (spare.keycode != keycode) continue;
      spare.last_pressed = now;
      spare.last_use = ++uses_;
    }
  }

  // Every keycode lent now, with what it holds.
  std::vector<Loan> loans() const {
    std::vector<Loan> lent;
    for (const Spare& spare : spares_) {
      if (!spare.symbols.empty()) lent.push_back({spare.keycode, spare.symbols});
    }
    return lent;
  }

  // Forgets every loan; returns the keycodes to clear.
  std::vector<int> release() {
    std::vector<int> lent;
    for (Spare& spare : spares_) {
      if (spare.symbols.empty()) continue;
      lent.push_back(spare.keycode);
      spare.symbols.clear();
    }
    return lent;
  }

 private:
  struct Spare {
    int keycode;
    Row symbols;                       // empty: not lent
    unsigned long last_use = 0;        // lent or pressed, for the order of reuse; 0: never
    Clock::time_point last_pressed{};  // of its last key event
  };

  const Spare* find(int keycode) const {
    for (const Spare& spare : spares_) {
      if (spare.keycode == keycode) return &spare;
    }
    return nullptr;
  }

  // Lends the rows (as many as there are spare keycodes), in order. Rows of
  // one symbol share a keycode two by two, in the order of the first.
  Lending lend(std::vector<Row> rows, bool wait_for_any_spare) {
    if (rows.empty()) return {};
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
    Lending lending;
    if (count > 0 && wait_for_any_spare) {
      for (const Spare& spare : spares_) {
        lending.not_before = std::max(lending.not_before, spare.last_pressed + kClientReadTime);
      }
    }
    for (size_t i = 0; i < count; ++i) {
      Spare& spare = *oldest_first[i];
      lending.not_before = std::max(lending.not_before, spare.last_pressed + kClientReadTime);
      spare.symbols = keycode_rows[i];
      spare.last_use = ++uses_;
      lending.loans.push_back({spare.keycode, spare.symbols});
    }
    return lending;
  }

  Wait wait_;
  std::vector<Spare> spares_;
  std::vector<Row> line_rows_;
  unsigned long uses_ = 0;
};

// The key symbol a keycode is lent for `character`: one every toolkit reads.
// Latin-1 characters are their own key symbols, every other character has a
// Unicode one (many also an older named one that keymaps use, "EuroSign" for
// €, but some toolkits do not read: GTK drops "permille").
inline std::uint32_t keysym_to_lend(char32_t character) {
  constexpr std::uint32_t kUnicodeKeysyms = 0x01000000;  // U+XXXX is this plus XXXX
  const bool latin1 =
      (character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0xFF);
  return latin1 ? character : kUnicodeKeysyms | character;
}

// What a keycode is lent for a character: a letter with its capital, so that
// Shift works on it as on any letter key; else the character's symbol.
inline KeycodeLending::Row row_to_lend(char32_t character) {
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  if (character >= 'a' && character <= 'z') return {character, character - ('a' - 'A')};
  return {keysym_to_lend(character)};
}

}  // namespace tavrin
