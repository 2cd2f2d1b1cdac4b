#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tavrin::testing {

// A parameterised test's name made from a text of its case: the case's number, then the text
// with letters and digits kept and every other run of characters turned into one '_'
// ("3_DD_MM_YYYY"). The number keeps names unique.
inline std::string case_name(std::string_view text, size_t index) {
  constexpr size_t kLongest = 40;
  std::string name = std::to_string(index);
  bool gap = true;
  for (const char c : text) {
    if (name.size() >= kLongest) break;
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: each case named after one of its texts.
template <typename Case, typename Text>
auto named_by(Text Case::*text) {
  return [text](const ::testing::TestParamInfo<Case>& info) {
    return case_name(info.param.*text, info.index);
  };
}

// A name generator for cases that are texts themselves.
struct NamedByText {
  template <typename Text>
  std::string operator()(const ::testing::TestParamInfo<Text>& info) const {
    return case_name(info.param, info.index);
  }
};

}  // namespace tavrin::testing
