#include "core/search_table.h"

#include <algorithm>
#include <array>

#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"
#include "core/trace_log.h"

namespace tavrin {

namespace {

struct SourceKeyword {
  const char* keyword;
  const std::string& tag;
};

const std::array<SourceKeyword, 7> kSourceKeywords = {{
    {"{TCP_RX}", source::kTcp},
    {"{USB_RX}", source::kUsb},
    {"{BUTTON_RX}", source::kButton},
    {"{FILE_RX}", source::kFile},
    {"{KB_RX}", source::kKeyboard},
    {"{SERIAL_RX}", source::kSerial},
    {"{PLUGIN_RX}", source::kPlugin},
}};

class RuleApplication {
 public:
  RuleApplication(LineRun& run, const FilterRule& rule, TraceLog& trace)
      : run_(run), rule_(rule), upper_(to_upper(rule.pattern)), trace_(trace) {}

  void apply() {
    const std::string& pattern = rule_.pattern;
    const std::string& text = run_.text.chars();
    if (pattern.size() > 2 && pattern.front() == '"' && pattern.back() == '"') {
      if (text == pattern.substr(1, pattern.size() - 2)) substitute();
    } else if (has("{START_WITH}")) {
      std::string start = pattern.substr(std::min<size_t>(12, pattern.size()));
      REP_ASCII(start);
      if (text.starts_with(start)) substitute();
    } else if (has("{IN_STRING}")) {
      if (text.find(pattern.substr(std::min<size_t>(11, pattern.size()))) != std::string::npos) {
        substitute();
      }
    } else if (has("{IN_ZT_001}")) {
      apply_numeric_triple();
    } else if (const size_t len_at = upper_.find("{LEN,"); len_at != std::string::npos) {
      std::string digits = upper_.substr(len_at + 5, 2);
      std::erase(digits, '}');
      if (static_cast<double>(text.size()) == read_number(digits)) substitute();
    } else if (has("{ALL_RX}")) {
      if (!text.empty()) substitute();
    } else if (const SourceKeyword* source = source_keyword(); source && !text.empty()) {
      if (run_.source_tag == source->tag) apply_source_rule(source->keyword);
    } else {
      replace_occurrences(pattern);
    }
  }

 private:
  bool has(const char* keyword) const { return upper_.find(keyword) != std::string::npos; }

  const SourceKeyword* source_keyword() const {
    for (const SourceKeyword& source : kSourceKeywords) {
      if (has(source.keyword)) return &source;
    }
    return nullptr;
  }

  LineText replacement_with(const LineText& rx_data) const {
    LineText replacement = LineText::operator_text(rule_.replacement);
    replace_all(replacement, "RX_DATA", rx_data);
    return replacement;
  }

  void substitute() { run_.text = replacement_with(run_.text); }

  void replace_occurrences(const std::string& pattern) {
    std::string needle = pattern;
    REP_ASCII(needle);
    const LineText replacement = replacement_with(run_.text);
    replace_all(run_.text, needle, replacement);
  }

  void apply_source_rule(const std::string& keyword) {
    std::string rest = rule_.pattern;
    replace_all(rest, keyword, std::string());
    if (trim_blanks(rest).empty()) {
      substitute();
    } else {
      replace_occurrences(rest);
    }
  }

  // "{IN_ZT_001}" N: the digits of the line read as three numbers; the rule
  // matches when the first is N and the other two are above 0.
  void apply_numeric_triple() {
    const std::string& text = run_.text.chars();
    const std::string& pattern = rule_.pattern;
    const double wanted = read_number(pattern.substr(std::min<size_t>(11, pattern.size())));
    if (text.size() + 11 < pattern.size()) return;
    std::string numbers;
    for (char c : text) {
      const bool digit = c >= '0' && c <= '9';
      if (digit || (c == ' ' && !numbers.empty() && numbers.back() != ' ')) numbers += c;
    }
    numbers = trim_blanks(numbers);
    std::replace(numbers.begin(), numbers.end(), ' ', ',');
    const std::string second = trim_blanks(STR_FIELD(numbers, ",", 2));
    if (read_number(STR_FIELD(numbers, ",", 1)) != wanted || read_number(second) <= 0 ||
        read_number(STR_FIELD(numbers, ",", 3)) <= 0) {
      return;
    }
    trace_.write(upper_, "CMD:");
    // The number keeps the origin of the line it was read from.
    const LineText number = run_.text.any_from_outside(0, text.size())
                                ? LineText::outside_data(second)
                                : LineText::operator_text(second);
    run_.text = replacement_with(number);
  }

  LineRun& run_;
  const FilterRule& rule_;
  const std::string upper_;
  TraceLog& trace_;
};

}  // namespace

void apply_search_table(LineRun& run, const std::vector<FilterRule>& rules, TraceLog& trace) {
  for (const FilterRule& rule : rules) RuleApplication(run, rule, trace).apply();
}

}  // namespace tavrin
