#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/line_run.h"
#include "core/line_settings.h"
#include "core/needle_index.h"
#include "core/source_tag.h"

namespace tavrin {

class TraceLog;

// Writes the trace line that says a substitution was refused because the line
// would grow beyond LineText::kMaxLength.
void trace_substitution_refused(TraceLog& trace);

// The search and replacement tables compiled once: each rule's kind is
// decided, its keyword cut off and its escapes expanded when the table is
// built, so a line only tests and substitutes.
class SearchTable {
 public:
  SearchTable() = default;
  explicit SearchTable(const std::vector<FilterRule>& rules);

  // Applies every rule in order, each to the result of the one before; there
  // is no stop at the first match. A substitution that would take the line
  // beyond LineText::kMaxLength is not applied and is traced.
  void apply(LineRun& run, TraceLog& trace);

  enum class Kind { Quoted, StartWith, InString, NumericTriple, Length, AllRx, Source, Plain };

  // A replacement text cut at its "RX_DATA" words.
  struct Replacement {
    std::vector<std::string> pieces;  // one more than there are "RX_DATA" words
  };

  struct Rule {
    Kind kind = Kind::Plain;
    // Quoted: the text between the quotes; StartWith: the escape-expanded
    // rest; InString: the rest; Plain and Source: the escape-expanded text
    // searched for (empty for a source rule that takes the whole line).
    std::string needle;
    std::optional<Source> source;  // Source
    double number = 0;             // Length: n; NumericTriple: N
    size_t pattern_size = 0;       // NumericTriple
    std::string upper;             // NumericTriple: traced on a match
    Replacement replacement;
  };

  // Decides the kind of one rule: the first kind of the table that fits.
  static Rule compile(const FilterRule& filter_rule);

 private:
  void apply(const Rule& rule, LineRun& run, TraceLog& trace);
  void substitute(const Rule& rule, LineRun& run, const LineText& rx_data, TraceLog& trace);
  void replace_occurrences(const Rule& rule, LineRun& run, TraceLog& trace);
  void apply_numeric_triple(const Rule& rule, LineRun& run, TraceLog& trace);
  bool build_replacement(const Replacement& replacement, const LineText& rx_data);
  // Decides which rules may change the current text.
  void note_text(const LineText& text);
  // The first rule at or after `from` that may change the current text.
  size_t next_rule(size_t from) const;
  void set_text(LineRun& run, LineText& text);

  std::vector<Rule> rules_;
  // The rules that only act where their needle occurs (plain, source and
  // "{IN_STRING}" rules), found together in one pass over the text.
  NeedleIndex needles_;
  // A pass over a long text after each change would cost more than the
  // searches it saves: such a text tries every rule that may act.
  static constexpr size_t kLongestIndexedText = 1024;
  // One bit per rule: the rules tried on every text, those tried on a long
  // text, and those tried on the current one.
  std::vector<uint64_t> always_tried_;
  std::vector<uint64_t> tried_on_long_texts_;
  std::vector<uint64_t> tried_;
  // Buffers reused from line to line.
  LineText replacement_;
  LineText result_;
};

}  // namespace tavrin
