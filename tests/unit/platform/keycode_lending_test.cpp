#include "platform/keycode_lending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace tavrin {
namespace {

using Row = KeycodeLending::Row;
using Clock = KeycodeLending::Clock;
using namespace std::chrono_literals;

// Spare keycodes 10 to 10 + count - 1, nothing lent.
KeycodeLending with_spares(int count) {
  KeycodeLending lending;
  lending.take_stock(
      10, 10 + count - 1, [](int) { return true; }, [](int, const Row&) { return true; });
  return lending;
}

std::map<int, Row> by_keycode(const std::vector<KeycodeLending::Loan>& loans) {
  std::map<int, Row> held;
  for (const auto& loan : loans) held[loan.keycode] = loan.symbols;
  return held;
}

TEST(KeycodeLending, SingleSymbolsShareAKeycodeAndALetterKeepsItsCapital) {
  KeycodeLending lending = with_spares(4);
  const auto lent = lending.prepare({{0x20AC}, {'a', 'A'}, {0x3A9}, {0x416}}, {});
  EXPECT_EQ(by_keycode(lent.loans),
            (std::map<int, Row>{{10, {0x20AC, 0x3A9}}, {11, {'a', 'A'}}, {12, {0x416}}}));
}

struct WaitCase {
  const char* name;
  KeycodeLending::Wait wait;
  std::chrono::seconds line_start_waits_for;  // the key a line's first lending waits for
};

class LendingAnew : public ::testing::TestWithParam<WaitCase> {
 protected:
  // Keycode 10 is lent a and last pressed at 1 s, keycode 11 b at 3 s.
  void SetUp() override {
    lending.take_stock(
        10, 11, [](int) { return true; }, [](int, const Row&) { return true; });
    lending.prepare({{'a', 'A'}, {'b', 'B'}}, {});
    lending.pressed(10, start + 1s);
    lending.pressed(11, start + 3s);
  }
  KeycodeLending lending{GetParam().wait};
  const Clock::time_point start{};
};

// Within a line the keycode unused longest is lent anew, not before a client
// has had the time to read its last key.
TEST_P(LendingAnew, AStretchWaitsForTheLastKeyOfTheKeycodeItTakes) {
  lending.prepare({{'a', 'A'}, {'b', 'B'}, {'c', 'C'}}, {});
  const auto lent = lending.lend_stretch({'c', 'C'}, [](const Row&) { return false; });
  ASSERT_EQ(lent.loans.size(), 1u);
  EXPECT_EQ(lent.loans[0].keycode, 10);  // a's
  EXPECT_EQ(lent.not_before, start + 1s + KeycodeLending::kClientReadTime);
}

// A line's first lending waits, where it must, for the last key on any spare keycode.
TEST_P(LendingAnew, ALineStartWaitsForTheKeysItMust) {
  const auto lent = lending.prepare({{'c', 'C'}}, {});
  ASSERT_EQ(lent.loans.size(), 1u);
  EXPECT_EQ(lent.loans[0].keycode, 10);
  EXPECT_EQ(lent.not_before,
            start + GetParam().line_start_waits_for + KeycodeLending::kClientReadTime);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, LendingAnew,
    ::testing::Values(WaitCase{"ForLentKeycodes", KeycodeLending::Wait::ForLentKeycodes, 1s},
                      WaitCase{"ForAnySpareAtALineStart",
                               KeycodeLending::Wait::ForAnySpareAtALineStart, 3s}),
    [](const auto& info) { return std::string(info.param.name); });

// A line needing more rows than there are keycodes is lent in stretches: the
// missing row with those after it that no key types, as many as fit.
TEST(KeycodeLending, ALineBeyondTheSparesIsLentInStretches) {
  KeycodeLending lending = with_spares(2);
  const std::vector<Row> rows{{'a', 'A'}, {'b', 'B'}, {'c', 'C'}, {'d', 'D'}, {'e', 'E'}};
  EXPECT_EQ(lending.prepare(rows, {}).loans.size(), 2u);
  const auto on_a_key = [&](const Row& row) {
    const auto loans = lending.loans();
    return std::any_of(loans.begin(), loans.end(),
                       [&](const KeycodeLending::Loan& loan) { return loan.symbols == row; });
  };
  const auto stretch = lending.lend_stretch({'c', 'C'}, on_a_key);
  ASSERT_EQ(stretch.loans.size(), 2u);
  EXPECT_EQ(stretch.loans[0].symbols, (Row{'c', 'C'}));
  EXPECT_EQ(stretch.loans[1].symbols, (Row{'d', 'D'}));
}

// A keymap loaded since takes back what it gave symbols to: those loans are
// forgotten, and a lent keycode that still holds its row keeps it.
TEST(KeycodeLending, TakingStockForgetsLoansTheKeymapTookBack) {
  KeycodeLending lending = with_spares(3);
  lending.prepare({{'a', 'A'}, {'b', 'B'}, {'c', 'C'}}, {});
  lending.take_stock(
      10, 12, [](int keycode) { return keycode == 12; },
      [](int keycode, const Row&) { return keycode == 10; });
  EXPECT_EQ(by_keycode(lending.loans()), (std::map<int, Row>{{10, {'a', 'A'}}}));
  EXPECT_EQ(lending.release(), std::vector<int>{10});
  EXPECT_TRUE(lending.loans().empty());
}

}  // namespace
}  // namespace tavrin
