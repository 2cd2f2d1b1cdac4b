/*
 * Compiles each filter rule once into a kind, a needle and a replacement split at "RX_DATA", then
 * applies the table to a line in rule order. note_text fills the tried_ bitset before the walk and
 * again after each substitution: needle-less rules are always set, needle rules only as candidates
 * of the needle index, or all of them on long texts. Results are built in replacement_ or result_
 * and swapped into the run; one longer than LineText::kMaxLength is refused and traced, leaving
 * the line as it was.
 */
#include "core/search_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "core/trace_log.h"

namespace tavrin {

namespace {

constexpr std::string_view kRxData = "RX_DATA";

struct SourceKeyword {
  const char* keyword;
  Source source;
};

// Tested in this order, so a pattern holding several tags takes the source of the first one
// listed.
const std::array<SourceKeyword, 7> kSourceKeywords = {{
    {"{TCP_RX}", Source::Tcp},
    {"{USB_RX}", Source::Usb},
    {"{BUTTON_RX}", Source::Button},
    {"{FILE_RX}", Source::File},
    {"{KB_RX}", Source::Keyboard},
    {"{SERIAL_RX}", Source::Serial},
    {"{PLUGIN_RX}", Source::Plugin},
}};

// Splits at each "RX_DATA", matched case-sensitively: "A RX_DATA B" gives "A " and " B"; without
// it there is one piece, so pieces always counts one more than the RX_DATA words.
SearchTable::Replacement cut_at_rx_data(const std::string& replacement) {
  SearchTable::Replacement cut;
  size_t from = 0;
  for (size_t at = replacement.find(kRxData); at != std::string::npos;
       at = replacement.find(kRxData, from)) {
    cut.pieces.push_back(replacement.substr(from, at - from));
    from = at + kRxData.size();
  }
  cut.pieces.push_back(replacement.substr(from));
  return cut;
}

std::string expanded(std::string text) { return replace_ascii_escapes(text); }

std::string after_keyword(const std::string& pattern, size_t keyword_size) {
  return pattern.substr(std::min(keyword_size, pattern.size()));
}

}  // namespace

// Keywords are sought anywhere in an upper-cased copy, so any case matches, and the first test
// that succeeds decides the kind.
SearchTable::Rule SearchTable::compile(const FilterRule& filter_rule) {
  const std::string& pattern = filter_rule.pattern;
  const std::string upper = to_upper(pattern);
  auto has = [&upper](std::string_view keyword) {
    return upper.find(keyword) != std::string::npos;
  };
  SearchTable::Rule rule;
  rule.replacement = cut_at_rx_data(filter_rule.replacement);
  using Kind = SearchTable::Kind;
  // At least three characters wrapped in quotes: the inner text, without escape expansion, must
  // equal the whole line.
  if (pattern.size() > 2 && pattern.front() == '"' && pattern.back() == '"') {
    rule.kind = Kind::Quoted;
    rule.needle = pattern.substr(1, pattern.size() - 2);
  } else if (has("{START_WITH}")) {
    rule.kind = Kind::StartWith;
    // 12 here and the 11s below are the lengths of the keywords, so the needle is what follows a
    // keyword that opens the pattern.
    rule.needle = expanded(after_keyword(pattern, 12));
  } else if (has("{IN_STRING}")) {
    rule.kind = Kind::InString;
    rule.needle = after_keyword(pattern, 11);
  } else if (has("{IN_ZT_001}")) {
    rule.kind = Kind::NumericTriple;
    rule.number = read_number(after_keyword(pattern, 11));
    rule.pattern_size = pattern.size();
    rule.upper = upper;
  } else if (const size_t len_at = upper.find("{LEN,"); len_at != std::string::npos) {
    rule.kind = Kind::Length;
    // Only the two characters after the comma are read: "{LEN,5}" gives "5}", then 5; "{LEN,12}"
    // gives 12.
    std::string digits = upper.substr(len_at + 5, 2);
    std::erase(digits, '}');
    rule.number = read_number(digits);
  } else if (has("{ALL_RX}")) {
    rule.kind = Kind::AllRx;
  } else {
    rule.kind = Kind::Plain;
    rule.needle = expanded(pattern);
    for (const SourceKeyword& source : kSourceKeywords) {
      if (!has(source.keyword)) continue;
      // The keyword goes where it is written in capitals; what remains, if
      // anything but blanks, is searched for like a plain pattern.
      std::string rest = pattern;
      replace_all(rest, source.keyword, std::string());
      rule.kind = Kind::Source;
      rule.source = source.source;
      // A tag with only blanks beside it leaves no needle, and the rule then replaces the whole
      // line from that source.
      rule.needle = is_blank(rest) ? std::string() : expanded(rest);
      break;
    }
  }
  return rule;
}

void trace_substitution_refused(TraceLog& trace) {
  trace.write("substitution not applied: the line would exceed " +
                  std::to_string(LineText::kMaxLength) + " bytes",
              "LIMIT:");
}

// The reserve keeps rules_ from moving while needles holds views into the needles stored in it.
SearchTable::SearchTable(const std::vector<FilterRule>& rules) {
  rules_.reserve(rules.size());
  always_tried_.assign((rules.size() + 63) / 64, 0);
  tried_on_long_texts_ = always_tried_;
  std::vector<std::string_view> needles;
  for (const FilterRule& filter_rule : rules) {
    const size_t i = rules_.size();
    const Rule& rule = rules_.emplace_back(compile(filter_rule));
    const bool needs_needle =
        rule.kind == Kind::Plain || rule.kind == Kind::Source || rule.kind == Kind::InString;
    // A plain rule with nothing to search for never acts, so it is never tried.
    if (needs_needle && !rule.needle.empty()) {
      needles.push_back(rule.needle);
      add_rule(tried_on_long_texts_, i);
      continue;
    }
    needles.emplace_back();
    // Plain rules with no needle are in neither set and so are never tried; every other
    // needle-less rule is tried on every line.
    if (rule.kind != Kind::Plain) {
      add_rule(always_tried_, i);
      add_rule(tried_on_long_texts_, i);
    }
  }
  needles_ = NeedleIndex(needles);
  tried_.resize(always_tried_.size());
}

void SearchTable::apply(LineRun& run, TraceLog& trace) {
  note_text(run.text);
  // After a substitution tried_ is rebuilt for the new text, but the walk goes on after the
  // current rule, so earlier rules are not retried.
  for (size_t i = next_rule(0); i < rules_.size(); i = next_rule(i + 1)) {
    apply(rules_[i], run, trace);
  }
}

void SearchTable::note_text(const LineText& text) {
  // Texts too long for the index try every rule that can act, leaving the real search to apply.
  if (text.size() > kLongestIndexedText) {
    std::copy(tried_on_long_texts_.begin(), tried_on_long_texts_.end(), tried_.begin());
    return;
  }
  std::copy(always_tried_.begin(), always_tried_.end(), tried_.begin());
  needles_.add_candidates(text.chars(), tried_);
}

size_t SearchTable::next_rule(size_t from) const {
  for (size_t word = from / 64; word < tried_.size(); ++word) {
    uint64_t bits = tried_[word];
    // Bits below `from` are masked off and the lowest remaining bit wins: from 70 looks in word 1
    // above bit 6, where a set bit 9 gives rule 73; with none left rules_.size() ends the caller's
    // loop.
    if (word == from / 64) bits &= ~uint64_t{0} << (from % 64);
    if (bits != 0) return word * 64 + static_cast<size_t>(std::countr_zero(bits));
  }
  return rules_.size();
}

// The current text becomes `text` (whose buffers take the old text's place).
void SearchTable::set_text(LineRun& run, LineText& text) {
  run.text.swap(text);
  note_text(run.text);
}

void SearchTable::apply(const Rule& rule, LineRun& run, TraceLog& trace) {
  const std::string& text = run.text.chars();
  switch (rule.kind) {
    case Kind::Quoted:
      if (text == rule.needle) substitute(rule, run, run.text, trace);
      return;
    case Kind::StartWith:
      if (text.starts_with(rule.needle)) substitute(rule, run, run.text, trace);
      return;
    case Kind::InString:
      if (find_text(text, rule.needle) != std::string::npos) substitute(rule, run, run.text, trace);
      return;
    case Kind::NumericTriple:
      apply_numeric_triple(rule, run, trace);
      return;
    case Kind::Length:
      if (static_cast<double>(text.size()) == rule.number) substitute(rule, run, run.text, trace);
      return;
    case Kind::AllRx:
      if (!text.empty()) substitute(rule, run, run.text, trace);
      return;
    case Kind::Source:
      // A source rule whose tag does not match does nothing at all.
      if (text.empty() || run.source != *rule.source) return;
      if (rule.needle.empty()) {
        substitute(rule, run, run.text, trace);
      } else {
        replace_occurrences(rule, run, trace);
      }
      return;
    case Kind::Plain:
      replace_occurrences(rule, run, trace);
      return;
  }
}

// The replacement with every "RX_DATA" replaced by `rx_data`, into
// replacement_; false when it would be too long for a line.
bool SearchTable::build_replacement(const Replacement& replacement, const LineText& rx_data) {
  // With pieces "A " and " B" and a 10-byte rx_data the size is 1 × 10 + 2 + 2 = 14, checked
  // before anything is written.
  const size_t words = replacement.pieces.size() - 1;
  size_t size = words * rx_data.size();
  for (const std::string& piece : replacement.pieces) size += piece.size();
  if (size > LineText::kMaxLength) return false;
  replacement_.assign(replacement.pieces[0], false);
  for (size_t i = 1; i < replacement.pieces.size(); ++i) {
    replacement_.append_range(rx_data, 0, rx_data.size());
    for (char c : replacement.pieces[i]) replacement_.push_back(c, false);
  }
  return true;
}

void SearchTable::substitute(const Rule& rule, LineRun& run, const LineText& rx_data,
                             TraceLog& trace) {
  if (!build_replacement(rule.replacement, rx_data)) {
    trace_substitution_refused(trace);
    return;
  }
  set_text(run, replacement_);
}

// Every occurrence of the needle replaced at once, or none when the line
// would grow too long.
void SearchTable::replace_occurrences(const Rule& rule, LineRun& run, TraceLog& trace) {
  const std::string& needle = rule.needle;
  const std::string& text = run.text.chars();
  if (needle.empty()) return;
  size_t at = find_text(text, needle);
  if (at == std::string::npos) return;
  // Built once, with the line as it was before any replacement standing for RX_DATA.
  if (!build_replacement(rule.replacement, run.text)) {
    trace_substitution_refused(trace);
    return;
  }
  result_.assign({}, false);
  size_t copied = 0;
  // The search resumes after each match, so matches never overlap and inserted text is not
  // rescanned: "a-a" with needle "a" and replacement "bb" gives "bb-bb".
  for (; at != std::string::npos; at = find_text(text, needle, copied)) {
    // Checks the copied part, the gap, the replacement and the rest of the line; on overflow
    // run.text, not yet touched, keeps the whole original line.
    if (result_.size() + (at - copied) + replacement_.size() + (text.size() - at - needle.size()) >
        LineText::kMaxLength) {
      trace_substitution_refused(trace);
      return;
    }
    result_.append_range(run.text, copied, at - copied);
    result_.append_range(replacement_, 0, replacement_.size());
    copied = at + needle.size();
  }
  result_.append_range(run.text, copied, std::string::npos);
  set_text(run, result_);
}

// "{IN_ZT_001}" N: the digits of the line read as three numbers; the rule
// matches when the first is N and the other two are above 0.
void SearchTable::apply_numeric_triple(const Rule& rule, LineRun& run, TraceLog& trace) {
  const std::string& text = run.text.chars();
  // A line shorter than the pattern's text after its 11-character keyword is skipped:
  // "{IN_ZT_001}42" skips lines under 2 characters.
  if (text.size() + 11 < rule.pattern_size) return;
  std::string numbers;
  // Keeps digits and one blank after each digit run, dropping all else, so "1a2" joins into 12:
  // "ID 42 x 7 9" gives "42 7 9", then "42,7,9", which matches N = 42 and passes on 7.
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (digit || (c == ' ' && !numbers.empty() && numbers.back() != ' ')) numbers += c;
  }
  numbers = trim_blanks(numbers);
  std::replace(numbers.begin(), numbers.end(), ' ', ',');
  const std::string second = trim_blanks(field_of(numbers, ",", 2));
  if (read_number(field_of(numbers, ",", 1)) != rule.number || read_number(second) <= 0 ||
      read_number(field_of(numbers, ",", 3)) <= 0) {
    return;
  }
  trace.write(rule.upper, "CMD:");
  // The number keeps the origin of the line it was read from.
  const LineText number = run.text.any_from_outside(0, text.size())
                              ? LineText::outside_data(second)
                              : LineText::operator_text(second);
  substitute(rule, run, number, trace);
}

}  // namespace tavrin
