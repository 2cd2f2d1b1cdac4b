/*
 * Tests how a finished line is sent to the outputs: each source skips its own channel, each output
 * writes its own trace label, switched-off or unwired outputs behave differently, window
 * directives rewrite the text, and capture suppression is armed while typing. OutputDispatch turns
 * every switch on and the plugin up, and its labels() keeps only the TX trace lines.
 */
#include <gtest/gtest.h>

#include "case_name.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// Counts how often capture suppression is armed.
class CountingSuppression : public CaptureSuppression {
 public:
  void arm() override { ++armed; }
  int armed = 0;
};

class UpperCaseDirectives : public WindowDirectives {
 public:
  void apply(std::string& text) override {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
};

class OutputDispatch : public LineCoreTest {
 protected:
  OutputDispatch() {
    core.switches = {true, true, true, true};
    plugin.up = true;
  }
  std::vector<std::string> labels() {
    std::vector<std::string> tx;
    for (const std::string& line : take_trace()) {
      if (line.starts_with("TX")) tx.push_back(line);
    }
    return tx;
  }
};

struct EchoCase {
  std::string source;
  std::vector<std::string> outputs;
};

class NoEcho : public OutputDispatch, public ::testing::WithParamInterface<EchoCase> {};

// The journal records outputs in a fixed order (serial, file, tcp, plugin, keyboard), and the
// keyboard entry is marked "(wait)".
TEST_P(NoEcho, ALineGoesToEveryOutputButItsOwnChannelInOrder) {
  process("x", *source::from_tag(GetParam().source));
  EXPECT_EQ(journal.entries, GetParam().outputs);
}

// TCPVSP drops the plugin entry rather than tcp, and BUT, USB and ALL go to every output.
INSTANTIATE_TEST_SUITE_P(
    Sources, NoEcho,
    ::testing::Values(
        EchoCase{"COM", {"file:x", "tcp:x", "plugin:x", "keyboard(wait):x"}},
        EchoCase{"FIL", {"serial:x", "tcp:x", "plugin:x", "keyboard(wait):x"}},
        EchoCase{"TCP", {"serial:x", "file:x", "plugin:x", "keyboard(wait):x"}},
        EchoCase{"TCPVSP", {"serial:x", "file:x", "tcp:x", "keyboard(wait):x"}},
        EchoCase{"KB", {"serial:x", "file:x", "tcp:x", "plugin:x"}},
        EchoCase{"BUT", {"serial:x", "file:x", "tcp:x", "plugin:x", "keyboard(wait):x"}},
        EchoCase{"USB", {"serial:x", "file:x", "tcp:x", "plugin:x", "keyboard(wait):x"}},
        EchoCase{"ALL", {"serial:x", "file:x", "tcp:x", "plugin:x", "keyboard(wait):x"}}),
    named_by(&EchoCase::source));

TEST_F(OutputDispatch, TracesEachOutputWithItsLabel) {
  core.switches = {true, false, true, true};
  plugin.up = false;
  process("12", Source::Serial);
  EXPECT_EQ(labels(), (std::vector<std::string>{"TX TCP:12", "TX KB:12"}));
  // With user32 off, the keyboard output is traced under "TX KB VB" instead of "TX KB".
  keyboard.user32 = false;
  process("12", Source::Serial);
  EXPECT_EQ(labels(), (std::vector<std::string>{"TX TCP:12", "TX KB VB:12"}));
}

// TCP is switched on but has no port, so it still writes its trace label yet reaches no journal
// entry. The switched-off outputs leave no label at all.
TEST_F(OutputDispatch, OutputsThatAreOffOrNotWiredOnlyTrace) {
  core.switches = {false, false, true, false};
  core.ports.tcp = nullptr;
  plugin.up = false;
  process("a");
  EXPECT_EQ(labels(), (std::vector<std::string>{"TX TCP:a"}));
  EXPECT_TRUE(journal.entries.empty());
}

// The rewritten text is both returned and seen by all five outputs.
TEST_F(OutputDispatch, WindowDirectivesRewriteTheTextForEveryOutput) {
  UpperCaseDirectives directives;
  core.ports.directives = &directives;
  EXPECT_EQ(process("ab"), "AB");
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"serial:AB", "file:AB", "tcp:AB",
                                                       "plugin:AB", "keyboard(wait):AB"}));
}

// A keyboard-sourced line is not typed back, so nothing is armed. One serial line arms suppression
// twice.
TEST_F(OutputDispatch, CaptureSuppressionIsArmedAroundTyping) {
  CountingSuppression suppression;
  core.ports.capture_suppression = &suppression;
  process("a", Source::Keyboard);
  EXPECT_EQ(suppression.armed, 0);
  process("a", Source::Serial);
  EXPECT_EQ(suppression.armed, 2);
}

}  // namespace
}  // namespace tavrin::testing
