#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_commands.h"
#include "desktop/key_sender.h"
#include "desktop/typing_output.h"
#include "line_core_fixture.h"
#include "recording_desktop.h"

namespace tavrin::testing {
namespace {

// Lines typed through the real key sender, with a character delay, on the
// virtual clock: every line waits, so lines that arrive meanwhile queue.
class WaitingLinesTest : public LineCoreTest {
 protected:
  WaitingLinesTest() {
    desktop.set_foreground(desktop.add_window("Notepad"));
    desktop.num_lock = true;  // no lock key presses around the lines
    settings.char_delay = "0.01";
    core.settings.suffix = "{ENTER}";
    core.ports.keyboard = output.get();
    registered += register_desktop_commands(core, DesktopCommandServices{});
  }

  // The letters and Enters that went down, as text.
  std::string typed_text() const {
    std::string text;
    for (const KeyEvent& event : desktop.key_events()) {
      if (event.direction != KeyDirection::Down) continue;
      const char32_t c = event.key.character;
      if (c >= 'a' && c <= 'z') text += static_cast<char>(c);
      if (event.key.named == NamedKey::Enter) text += '\n';
    }
    return text;
  }

  // The trace labels "RX" and "TX KB" in the order they were written.
  std::vector<std::string> receive_and_type_order() {
    std::vector<std::string> order;
    for (const std::string& line : take_trace()) {
      if (line.find("RX ALL:") != std::string::npos) order.push_back("RX");
      if (line.find("TX KB:") != std::string::npos) order.push_back("TX");
    }
    return order;
  }

  RecordingDesktop desktop{&loop};
  KeyboardSettings settings;
  const std::string path_override;
  std::unique_ptr<KeySender> sender = std::make_unique<KeySender>(desktop, loop, settings);
  std::unique_ptr<TypingOutput> output =
      std::make_unique<TypingOutput>(*sender, settings, path_override);
};

// Two letters name each line: "aa", "ab", ... "bn".
std::string line_name(int number) {
  return {static_cast<char>('a' + number / 26), static_cast<char>('a' + number % 26)};
}

TEST_F(WaitingLinesTest, ABurstArrivingWhileLinesWaitComesOutWholeAndInOrder) {
  std::string expected;
  for (int number = 0; number < 40; ++number) {
    // Some lines pause, some type from a command in the middle of the scan.
    std::string line = line_name(number);
    if (number % 3 == 0) line += "{PAUSE.1SEC}";
    if (number % 5 == 0) line = "{TX_KEYB[q]}" + line;
    processor.process_line(line, Source::All);
    expected += (number % 5 == 0 ? "q" : "") + line_name(number) + "\n";
    // Part of the burst arrives while the first lines are being typed.
    if (number % 8 == 7) loop.advance(0.015);
  }
  EXPECT_FALSE(processor.idle());
  loop.run_until([this] { return processor.idle(); });

  // Each line ends with the Enter of the line suffix.
  EXPECT_EQ(typed_text(), expected);
  std::vector<std::string> one_after_the_other;
  for (int number = 0; number < 40; ++number)
    one_after_the_other.insert(one_after_the_other.end(), {"RX", "TX"});
  EXPECT_EQ(receive_and_type_order(), one_after_the_other);
}

TEST_F(WaitingLinesTest, ALineHandedInWhileAnotherWaitsKeepsItsTextForItsOwnTurn) {
  std::string first = "ab{PAUSE1SEC}cd";
  processor.process_line(first, Source::All);
  EXPECT_EQ(first, "ab{PAUSE1SEC}cd") << "still waiting: unchanged";
  std::optional<std::string> second_final;
  loop.advance(0.5);
  processor.receive("ef", Source::All,
                    [&second_final](const std::string& text) { second_final = text; });
  EXPECT_FALSE(second_final) << "queued behind the waiting line";
  EXPECT_EQ(typed_text(), "ab");
  loop.run_until([this] { return processor.idle(); });
  EXPECT_EQ(second_final, "ef{ENTER}");
  EXPECT_EQ(typed_text(), "abcd\nef\n");
}

TEST_F(WaitingLinesTest, AProcessorDestroyedWhileALineWaitsNeverResumesIt) {
  auto doomed = std::make_unique<LineProcessor>(core);
  doomed->receive("ab{PAUSE1SEC}cd", Source::All);
  loop.advance(0.2);
  EXPECT_EQ(typed_text(), "ab");
  doomed.reset();
  loop.advance(5);
  EXPECT_EQ(typed_text(), "ab");
}

TEST_F(WaitingLinesTest, AKeySenderGoneWhileALineWaitsEndsThatLineAndTheNextOnesRun) {
  processor.receive("ab{PAUSE1SEC}cd", Source::All);
  std::optional<std::string> next_final;
  processor.receive("ef", Source::All,
                    [&next_final](const std::string& text) { next_final = text; });
  loop.advance(0.2);
  core.ports.keyboard = &keyboard;  // the keyboard section is switched off and replaced
  output.reset();
  sender.reset();
  loop.run_until([this] { return processor.idle(); });
  EXPECT_EQ(typed_text(), "ab");
  EXPECT_EQ(next_final, "ef{ENTER}");
  EXPECT_EQ(typed(), std::vector<std::string>{"ef{ENTER}"});
  bool traced = false;
  for (const std::string& line : take_trace())
    traced |= line.find("line cut short") != std::string::npos;
  EXPECT_TRUE(traced);
}

}  // namespace
}  // namespace tavrin::testing
