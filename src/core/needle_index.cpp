/*
 * Finds candidate rules for a search table in one pass over a line. The constructor takes the gram
 * length and the stride from the shortest non-empty needle and files each rule under the hashed
 * slots of its first stride grams. It then lays the slots out as counts turned into offsets:
 * slot_begin_ gives where each slot's rules start in slot_rules_. add_candidates reads a gram
 * every stride characters, and for each occupied slot it ORs that slot's rules into the candidate
 * bitset.
 */
#include "core/needle_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tavrin {

NeedleIndex::NeedleIndex(const std::vector<std::string_view>& needles) {
  size_t shortest = 0;
  for (std::string_view needle : needles) {
    if (!needle.empty() && (shortest == 0 || needle.size() < shortest)) shortest = needle.size();
  }
  if (shortest == 0) return;
  // A shortest needle of 6 gives grams of 4 and a stride of min(3, 4) = 3. A shortest needle of 2
  // gives grams of 2 and a stride of 1.
  gram_ = std::min<size_t>(shortest, 4);
  // Shifting a uint32_t by 32 is undefined, so a four-character gram takes the all-ones mask
  // directly.
  gram_mask_ = gram_ == 4 ? ~uint32_t{0} : (uint32_t{1} << (8 * gram_)) - 1;
  stride_ = std::min(shortest - gram_ + 1, kMaxStride);
  std::vector<std::pair<uint32_t, uint32_t>> filed;  // slot, rule
  for (size_t rule = 0; rule < needles.size(); ++rule) {
    const std::string_view needle = needles[rule];
    if (needle.empty()) continue;
    for (size_t at = 0; at < stride_; ++at) {
      const auto slot = static_cast<uint32_t>(slot_of(gram_at(needle, at)));
      filed.emplace_back(slot, static_cast<uint32_t>(rule));
      occupied_[slot] = 1;
    }
  }
  std::sort(filed.begin(), filed.end());
  // Two grams of one rule may hash to the same slot; unique() keeps each (slot, rule) pair once.
  filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
  slot_begin_.assign(kSlots + 1, 0);
  // Counts go into slot + 1 and the running sum then turns them into start offsets, so slot s
  // spans slot_begin_[s] up to slot_begin_[s + 1].
  for (const auto& [slot, rule] : filed) ++slot_begin_[slot + 1];
  for (size_t slot = 0; slot < kSlots; ++slot) slot_begin_[slot + 1] += slot_begin_[slot];
  slot_rules_.reserve(filed.size());
  for (const auto& [slot, rule] : filed) slot_rules_.push_back(rule);
}

// The gram's characters as a number, the first in the lowest byte.
uint32_t NeedleIndex::gram_at(std::string_view text, size_t at) const {
  uint32_t gram = 0;
  for (size_t i = 0; i < gram_; ++i) {
    gram |= uint32_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
  }
  return gram;
}

void NeedleIndex::add_rules_of(size_t slot, std::vector<uint64_t>& candidates) const {
  for (uint32_t i = slot_begin_[slot]; i < slot_begin_[slot + 1]; ++i) {
    add_rule(candidates, slot_rules_[i]);
  }
}

void NeedleIndex::add_candidates(std::string_view text, std::vector<uint64_t>& candidates) const {
  // A text shorter than one gram cannot hold any filed needle.
  if (gram_ == 0 || text.size() < gram_) return;
  const size_t stride = stride_;
  size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four bytes read at once wherever four are left: the same number as gram_at().
    const uint32_t mask = gram_mask_;
    // This loop stops once fewer than four bytes are left. The loop below then continues from the
    // same position with gram_at() to cover the tail.
    for (; at + sizeof(uint32_t) <= text.size(); at += stride) {
      uint32_t gram;
      std::memcpy(&gram, text.data() + at, sizeof gram);
      const size_t slot = slot_of(gram & mask);
      if (occupied(slot)) add_rules_of(slot, candidates);
    }
  }
  for (; at + gram_ <= text.size(); at += stride) {
    const size_t slot = slot_of(gram_at(text, at));
    if (occupied(slot)) add_rules_of(slot, candidates);
  }
}

}  // namespace tavrin
