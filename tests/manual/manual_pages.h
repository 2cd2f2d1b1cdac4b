#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavrin::testing {

// A page of the operator's manual (docs/manual/*.md): its file name and its lines.
struct ManualPage {
  std::string name;
  std::vector<std::string> lines;
};

// Every page of the manual, by file name.
std::vector<ManualPage> manual_pages();
const ManualPage& manual_page(const std::vector<ManualPage>& pages, const std::string& name);

// One ```tavrin-example block: a rule table, the lines that go through it and what comes out.
//
//   search:  {START_WITH}01        a rule: its pattern ...
//   replace: RX_DATA{TAB}          ... and its replacement (may be empty)
//   remove:  13                    a character code of the removal list
//   prefix:  <                     the prefix; suffix: likewise
//   source:  COM                   the source tag of the input lines (ALL when not given)
//   separator: 059                 the parameter separator's code, as "/CMD_SEP=059"
//   input:   0123                  a line received
//   output:  0123{TAB}             the text sent for it; control characters written {ASCII:n}
//   output like: ##:##:##          the same, where each "#" stands for any digit
//
// Each input line gives one output line, in order.
struct ManualExample {
  std::string place;  // "commands.md, line 120"
  std::string test_name;
  std::vector<std::pair<std::string, std::string>> rules;
  std::vector<std::string> removals;
  std::string prefix;
  std::string suffix;
  std::string source = "ALL";
  std::string separator;
  std::vector<std::string> inputs;
  struct Expected {
    std::string text;
    bool digits_as_hash = false;  // "output like:"
  };
  std::vector<Expected> outputs;
  std::string error;  // what is wrong with the block, when it cannot be run
};

std::vector<ManualExample> manual_examples(const std::vector<ManualPage>& pages);

// Whether the text (an output) fits the expected line.
bool output_matches(const ManualExample::Expected& expected, const std::string& output);

// The text with each character of code 1 to 31 written as "{ASCII:n}".
std::string with_visible_controls(const std::string& text);

}  // namespace tavrin::testing
