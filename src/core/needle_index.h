#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavrin {

// A set of rules as NeedleIndex fills it: bit i % 64 of word i / 64 for rule i.
inline void add_rule(std::vector<uint64_t>& rules, size_t rule) {
  rules[rule / 64] |= uint64_t{1} << (rule % 64);
}

// The rules of a search table whose needle must occur in the line, found
// together in one pass over the line instead of one search each. Each needle
// is filed under the grams (its first characters, up to four) that start at
// its first `stride` positions; the line is read at every stride-th position
// only, which still meets one of those grams of every occurrence, as no needle
// is shorter than the gram plus the stride less one. Different grams may share
// a slot, so a rule this names still needs its real search; a rule it leaves
// out cannot match.
class NeedleIndex {
 public:
  NeedleIndex() = default;
  // `needles[i]` belongs to rule i; an empty needle is not filed.
  explicit NeedleIndex(const std::vector<std::string_view>& needles);

  // Adds every rule whose needle may occur in `text` to `candidates` (add_rule()).
  void add_candidates(std::string_view text, std::vector<uint64_t>& candidates) const;

 private:
  static constexpr unsigned kSlotBits = 12;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  // A longer stride reads fewer places of the line but files more grams.
  static constexpr size_t kMaxStride = 4;

  uint32_t gram_at(std::string_view text, size_t at) const;
  void add_rules_of(size_t slot, std::vector<uint64_t>& candidates) const;
  static size_t slot_of(uint32_t gram) { return (gram * 0x9E3779B1u) >> (32 - kSlotBits); }
  bool occupied(size_t slot) const { return occupied_[slot] != 0; }

  size_t gram_ = 0;  // characters per gram; 0 when no needle is filed
  uint32_t gram_mask_ = 0;
  size_t stride_ = 1;
  std::array<uint8_t, kSlots> occupied_{};  // a byte a slot: one load tells
  // The rules filed under slot s are slot_rules_[slot_begin_[s] .. slot_begin_[s + 1]).
  std::vector<uint32_t> slot_begin_;
  std::vector<uint32_t> slot_rules_;
};

}  // namespace tavrin
