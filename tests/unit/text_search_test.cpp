#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/notation.h"
#include "core/text_util.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// Every text of `length` characters drawn from `alphabet`.
std::vector<std::string> all_texts(const std::string& alphabet, size_t length) {
  std::vector<std::string> texts{""};
  for (size_t i = 0; i < length; ++i) {
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      for (char c : alphabet) longer.push_back(text + c);
    }
    texts = std::move(longer);
  }
  return texts;
}

std::vector<std::string> all_texts_up_to(const std::string& alphabet, size_t length) {
  std::vector<std::string> texts;
  for (size_t n = 0; n <= length; ++n) {
    for (std::string& text : all_texts(alphabet, n)) texts.push_back(std::move(text));
  }
  return texts;
}

TEST(FindText, FindsWhatTheStandardSearchFindsFromEveryStart) {
  const std::vector<std::string> needles = all_texts_up_to("ab", 3);
  for (const std::string& text : all_texts_up_to("ab", 6)) {
    for (const std::string& needle : needles) {
      for (size_t from = 0; from <= text.size() + 1; ++from) {
        ASSERT_EQ(find_text(text, needle, from), std::string_view(text).find(needle, from))
            << "text \"" << text << "\", needle \"" << needle << "\", from " << from;
      }
    }
  }
}

// The plain rules skip texts whose character pairs rule the pattern out; the
// skip must never hide an occurrence.
TEST_F(LineCoreTest, PlainRulesReplaceExactlyWhatTheSearchReplaces) {
  add_rule("", "");
  for (const std::string& pattern : all_texts_up_to("abc", 3)) {
    if (pattern.empty()) continue;
    core.settings.rules[0] = {pattern, "-"};
    for (const std::string& line : all_texts_up_to("abc", 5)) {
      ASSERT_EQ(process(line), replace_all(line, pattern, "-"))
          << "pattern \"" << pattern << "\", line \"" << line << "\"";
    }
  }
}

}  // namespace
}  // namespace tavrin::testing
