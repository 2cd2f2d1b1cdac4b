#pragma once

#include <cstdint>
#include <string_view>

namespace tavrin {

// The pairs of adjacent characters of a short text, as a 64-bit filter: a
// needle one of whose pairs is missing cannot occur in the text, so most
// searches of a table of plain patterns end before they start. Different
// pairs may share a bit; a "maybe" still needs the real search.
class PairSet {
 public:
  // Longer texts fill the filter and gain nothing from it.
  static constexpr size_t kUsefulLength = 64;

  explicit PairSet(std::string_view text = {}) { fill(text); }

  void fill(std::string_view text) {
    uint64_t bits = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      const unsigned bit =
          (static_cast<unsigned char>(text[i - 1]) * 7u + static_cast<unsigned char>(text[i])) &
          63u;
      bits |= uint64_t{1} << bit;
    }
    bits_ = bits;
  }

  // True when every pair of `other` may be in this set.
  bool may_hold(const PairSet& other) const { return (other.bits_ & ~bits_) == 0; }

 private:
  uint64_t bits_ = 0;
};

}  // namespace tavrin
