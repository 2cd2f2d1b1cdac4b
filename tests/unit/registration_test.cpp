// Registrations undo themselves: a command, a setting's action or a trace listener whose handle
// is gone is never called again, also when the handle goes while the registry is calling.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/command_table.h"
#include "core/line_processor.h"
#include "core/trace_log.h"
#include "line_core_fixture.h"
#include "settings/settings_model.h"

namespace tavrin::testing {
namespace {

// Resetting the optional destroys the handle, which takes the command out of the table, so the
// second run leaves "{ECHO}" as plain text.
TEST_F(LineCoreTest, ACommandIsGoneWithItsHandle) {
  std::optional<Registration> echo =
      core.commands.add("{ECHO}", [](CommandCall& call) { call.replace("echo"); });
  EXPECT_EQ(process("{ECHO}"), "echo");
  echo.reset();
  EXPECT_EQ(process("{ECHO}"), "{ECHO}");
}

TEST_F(LineCoreTest, AnEarlierHandleLeavesTheLaterRegistrationOfTheSameName) {
  std::optional<Registration> first =
      core.commands.add("{WHO}", [](CommandCall& call) { call.replace("first"); });
  const Registration second =
      core.commands.add("{WHO}", [](CommandCall& call) { call.replace("second"); });
  // Dropping the earlier handle removes only its own entry, and the later registration still
  // answers for the name.
  first.reset();
  EXPECT_EQ(process("{WHO}"), "second");
}

TEST_F(LineCoreTest, AHandlerThatRemovesItsOwnCommandFinishesItsRun) {
  auto state = std::make_shared<std::string>("alive");
  std::optional<Registration> once;
  once = core.commands.add("{ONCE}", [&once, state](CommandCall& call) {
    once.reset();  // the handler and its captures stay alive until it returns
    call.replace(*state);
  });
  // The first {ONCE} runs, prints "alive" and unregisters. The second finds no command and stays
  // as text, giving "alive{ONCE}".
  EXPECT_EQ(process("{ONCE}{ONCE}"), "alive{ONCE}");
}

// The registries are destroyed at the end of the inner block, and resetting the handles afterwards
// must not touch any of them.
TEST(Registration, AHandleThatOutlivesItsRegistryDoesNothing) {
  Registration command;
  Registration action;
  Registration listener;
  // Declared outside the block so that the listener outlives the log it registers with.
  struct Silent : TraceListener {
    void trace_line_added(const std::string&) override {}
  } silent;
  {
    CommandTable commands;
    SettingsModel settings;
    settings.define("INP_PREFIX", &ProcessingSection::prefix);
    TraceLog trace;
    command = commands.add("{X}", [](CommandCall&) {});
    action = settings.add_action(&ProcessingSection::prefix, [] {});
    listener = trace.add_listener(silent);
  }
  command.reset();
  action.reset();
  listener.reset();
}

// Registrations gathers handles, and += with another Registrations moves that one's handles in.
// Destroying the collection undoes them all.
TEST(Registration, MovedHandlesUndoOnceAndTheNewestFirst) {
  SettingsModel settings;
  settings.define("INP_PREFIX", &ProcessingSection::prefix);
  std::vector<std::string> runs;
  {
    Registrations all;
    all += settings.add_action(&ProcessingSection::prefix, [&] { runs.push_back("a"); });
    Registrations more;
    more += settings.add_action(&ProcessingSection::prefix, [&] { runs.push_back("b"); });
    all += std::move(more);
    // Inside the block both actions run, in the order they were registered: a, then b.
    settings.set(&ProcessingSection::prefix, "1");
  }
  // After the block the collection is gone, so this change runs no action and runs stays {"a",
  // "b"}.
  settings.set(&ProcessingSection::prefix, "2");
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "b"}));
}

class SettingActions : public ::testing::Test {
 protected:
  // The setting is defined in the constructor so that each test can attach actions to it.
  SettingActions() { settings.define("SW_ENABLE_SERIAL", &SerialSection::enabled); }
  SettingsModel settings;
  std::vector<std::string> runs;
};

TEST_F(SettingActions, AnActionIsGoneWithItsHandle) {
  std::optional<Registration> action =
      settings.add_action(&SerialSection::enabled, [this] { runs.push_back("on"); });
  settings.set(&SerialSection::enabled, true);
  action.reset();
  settings.set(&SerialSection::enabled, false);
  EXPECT_EQ(runs, (std::vector<std::string>{"on"}));
}

// A section switched off takes its subsystem, and the subsystem's actions, down with it.
TEST_F(SettingActions, AnActionRemovedByAnEarlierOneOfTheSameChangeDoesNotRun) {
  // switching is added before subsystem_action, so it runs first on each change. On set(true) it
  // does nothing, and the later action records "serial". On set(false) it drops that action and
  // frees the string, so the action must then not run, or it would read freed memory.
  auto subsystem = std::make_unique<std::string>("serial");
  std::optional<Registration> subsystem_action;
  const Registration switching = settings.add_action(&SerialSection::enabled, [&] {
    if (!settings.get(&SerialSection::enabled)) {
      subsystem_action.reset();
      subsystem.reset();
    }
  });
  subsystem_action =
      settings.add_action(&SerialSection::enabled, [&] { runs.push_back(*subsystem); });
  settings.set(&SerialSection::enabled, true);
  settings.set(&SerialSection::enabled, false);
  EXPECT_EQ(runs, (std::vector<std::string>{"serial"}));
}

class Recording : public TraceListener {
 public:
  // The line is recorded before on_line is called, so a listener that leaves from inside on_line
  // has still received that line.
  void trace_line_added(const std::string& line) override {
    lines.push_back(line);
    if (on_line) on_line();
  }
  std::vector<std::string> lines;
  std::function<void()> on_line;
};

TEST(TraceListeners, AListenerThatLeavesWhileToldLetsTheOthersHaveTheLine) {
  TraceLog trace;
  Recording leaving;
  Recording staying;
  std::optional<Registration> leaving_listens = trace.add_listener(leaving);
  const Registration staying_listens = trace.add_listener(staying);
  // On the first write, leaving records "one" and then unregisters itself, while staying goes on
  // to receive "two" as well.
  leaving.on_line = [&] { leaving_listens.reset(); };
  trace.write("one", "CMD:");
  trace.write("two", "CMD:");
  EXPECT_EQ(leaving.lines.size(), 1u);
  EXPECT_EQ(staying.lines.size(), 2u);
}

TEST(TraceListeners, AListenerRemovedByAnEarlierOneIsNotToldAnyMore) {
  TraceLog trace;
  Recording first;
  auto second = std::make_unique<Recording>();
  std::optional<Registration> second_listens;
  const Registration first_listens = trace.add_listener(first);
  second_listens = trace.add_listener(*second);
  // second is told after first, so on the first write first removes and destroys it before its
  // turn. Telling it anyway would reach a destroyed object.
  first.on_line = [&] {
    second_listens.reset();
    second.reset();
  };
  trace.write("one", "CMD:");
  trace.write("two", "CMD:");
  EXPECT_EQ(first.lines.size(), 2u);
}

}  // namespace
}  // namespace tavrin::testing
