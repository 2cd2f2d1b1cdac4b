/*
 * Tests Application start-up and exit over a fake file system, the virtual event loop and a fake
 * instance mark. The fixture builds the core, keyboard settings and application over "/drive". It
 * starts the application with parsed slash options, a run mode, the mark, "/cwd" and a windowless
 * host whose end callback counts ends and calls exit. Tests then check which directories and files
 * exist, what GENERAL.CFG text set, how often the mark was claimed, and the order of host requests
 * and exit steps.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/windowless_host.h"
#include "fake_file_system.h"
#include "hand_edit.h"
#include "recording_password_host.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

// The test sets what claim returns through free, and claims counts the calls, so a test can tell
// whether the instance check ran at all.
class FakeInstanceMark : public InstanceMark {
 public:
  bool claim() override {
    ++claims;
    return free;
  }
  bool free = true;
  int claims = 0;
};

class ApplicationTest : public ::testing::Test {
 protected:
  // Parses the whole argument text as slash options and starts headless unless told otherwise,
  // with this fixture's mark, "/cwd" and windowless host.
  bool start(const std::string& arguments, RunMode mode = RunMode::Headless) {
    return app.start(parse_start_options(arguments), mode, &mark, "/cwd", host);
  }

  testing::VirtualEventLoop loop;
  testing::FakeFileSystem files;
  LineCore core{loop};
  KeyboardSettings keyboard;
  Application app{core, keyboard, files, DrivePaths("/drive"), nullptr};
  FakeInstanceMark mark;
  int ends = 0;
  // Each end the host reports is counted and followed by app.exit(); the exit test expects exactly
  // one.
  WindowlessHost host{[this] {
    ++ends;
    app.exit();
  }};
};

TEST_F(ApplicationTest, ASecondDefaultInstanceEndsBeforeTouchingAnyFile) {
  // With the mark taken, a default start must fail before it creates the configuration directory.
  mark.free = false;
  EXPECT_FALSE(start(""));
  EXPECT_TRUE(files.directories.empty());
}

TEST_F(ApplicationTest, NamedInstancesMakeNoInstanceTestAndUseTheirOwnDirectory) {
  // The mark is taken, yet the named start succeeds: claims stays 0, and the directory and window
  // title gain the "_LINE2" suffix.
  mark.free = false;
  ASSERT_TRUE(start("/#LINE2#"));
  EXPECT_EQ(mark.claims, 0);
  EXPECT_TRUE(files.directories.contains("/drive/Velmora.CFG_LINE2"));
  EXPECT_EQ(app.window_title(), "Tavrin Serial/File/TCP Port and Keyboard V7.0K_LINE2");
}

TEST_F(ApplicationTest, StartUpLoadsLocksAndLeavesTheFirstSaveToTheOperator) {
  files.put("/drive/Velmora.CFG/TOUCHE_INP.CFG", "A\r\n");
  files.put("/drive/Velmora.CFG/TOUCHE_OUT.CFG", "B\r\n");
  // In this GENERAL.CFG text the fourth and fifth lines give the prefix "<" and suffix ">"; the
  // lines before them are left as shown.
  files.put("/drive/Velmora.CFG/GENERAL.CFG", ".2\r\n\r\n 0 \r\n<\r\n>\r\n");
  ASSERT_TRUE(start("/CMD_SEP=059 /KP2EVENTS"));

  EXPECT_EQ(core.settings.rules.size(), 1u);
  EXPECT_EQ(core.settings.prefix, "<");
  EXPECT_EQ(core.settings.suffix, ">");
  EXPECT_EQ(core.settings.separator, ";");
  EXPECT_FALSE(keyboard.api_kb);
  EXPECT_TRUE(core.switches.file) << "the built-in state turns the file output on";
  EXPECT_TRUE(app.settings().get(&TypingSection::two_key_events));
  EXPECT_FALSE(app.password_field().configuration_open());
  EXPECT_EQ(app.configuration().save_gate(), Configuration::SaveGate::Open);
  EXPECT_FALSE(app.first_run());
  // Three files were put before start, so three paths afterwards show that start wrote nothing.
  EXPECT_EQ(files.paths().size(), 3u) << "the start-up evaluation saves nothing";
}

TEST_F(ApplicationTest, AFilterRunWritesNothingAndTakesNoInstanceMark) {
  // A filter run ignores the taken mark, creates no directory and writes no file; with no
  // GENERAL.CFG it counts as a first run and plugins stay off.
  mark.free = false;
  ASSERT_TRUE(start("", RunMode::Filter));
  EXPECT_EQ(mark.claims, 0);
  EXPECT_TRUE(files.directories.empty());
  EXPECT_TRUE(files.paths().empty());
  EXPECT_TRUE(app.first_run());
  EXPECT_FALSE(app.settings().get(&PluginSection::enabled)) << "without GENERAL.CFG";
}

// Parameterised over the run mode so the same reload check runs in Desktop and Headless.
class ReloadCheckTest : public ApplicationTest, public ::testing::WithParamInterface<RunMode> {};

TEST_P(ReloadCheckTest, AHandEditIsLoadedWithinFiveSecondsWithoutAPointerFile) {
  files.put("/drive/Velmora.CFG/GENERAL.CFG", ".2\r\n\r\n 1 \r\nbefore\r\n");
  ASSERT_TRUE(start("", GetParam()));
  ASSERT_EQ(core.settings.prefix, "before");
  files.put("/drive/Velmora.CFG/GENERAL.CFG", ".2\r\n\r\n 1 \r\nafter\r\n");
  // Advancing exactly kReloadCheckMs of virtual time is enough for the changed file to be read
  // back.
  loop.advance(Configuration::kReloadCheckMs / 1000.0);
  EXPECT_EQ(core.settings.prefix, "after");
}

// Names each instance after its mode so the generated test names end in Desktop or Headless.
INSTANTIATE_TEST_SUITE_P(WaysToRun, ReloadCheckTest,
                         ::testing::Values(RunMode::Desktop, RunMode::Headless),
                         [](const auto& info) {
                           return std::string(info.param == RunMode::Desktop ? "Desktop"
                                                                             : "Headless");
                         });

TEST_F(ApplicationTest, AFilterRunChecksForNoReload) {
  // In a filter run the hand-edit helper must report the edit as not loaded.
  ASSERT_TRUE(start("", RunMode::Filter));
  EXPECT_FALSE(testing::hand_edit_is_loaded(app.configuration(), files, loop, app.settings()));
}

// Notes what the configuration held when the skin was applied.
class SkinNotingHost : public testing::RecordingPasswordHost {
 public:
  // Keeps the settings by reference so load_skin can read the prefix as it is at the moment the
  // skin is applied.
  explicit SkinNotingHost(const SettingsModel& settings) : settings_(settings) {}
  void load_skin() override {
    RecordingPasswordHost::load_skin();
    prefix_at_skin = settings_.get(&ProcessingSection::prefix);
  }
  std::string prefix_at_skin = "not applied";

 private:
  const SettingsModel& settings_;
};

TEST_F(ApplicationTest, TheSkinIsAppliedBeforeTheConfigurationLoadsAndNotInAFilterRun) {
  files.put("/drive/Velmora.CFG/GENERAL.CFG", ".2\r\n\r\n 0 \r\n<\r\n");
  SkinNotingHost desktop(app.settings());
  ASSERT_TRUE(app.start(parse_start_options(""), RunMode::Desktop, &mark, "/cwd", desktop));
  // An empty prefix at skin time and "<" after start show that the skin came before the load; the
  // request order check shows the same against "locked".
  EXPECT_EQ(desktop.prefix_at_skin, "");
  EXPECT_EQ(app.settings().get(&ProcessingSection::prefix), "<");
  EXPECT_LT(std::find(desktop.requests.begin(), desktop.requests.end(), "load skin"),
            std::find(desktop.requests.begin(), desktop.requests.end(), "locked"));

  // A second application on the same core, with no mark, started as a filter: its host must never
  // see "load skin".
  Application filter{core, keyboard, files, DrivePaths("/drive"), nullptr};
  SkinNotingHost tool(filter.settings());
  ASSERT_TRUE(filter.start(parse_start_options(""), RunMode::Filter, nullptr, "/cwd", tool));
  EXPECT_FALSE(tool.saw("load skin"));
}

TEST_F(ApplicationTest, ExitClosesTheChannelsInOrderAndEndsOnce) {
  std::vector<std::string> steps;
  const Registration tcp = app.add_exit_step([&] { steps.push_back("tcp"); });
  const Registration serial = app.add_exit_step([&] { steps.push_back("serial"); });
  // Held in an optional so it can be destroyed before start; the expected steps show that its step
  // no longer runs.
  std::optional<Registration> plugin = app.add_exit_step([&] { steps.push_back("plugin"); });
  plugin.reset();
  // The quit callback runs after the remaining exit steps, which run in the order they were added.
  app.set_quit([&] { steps.push_back("quit"); });
  ASSERT_TRUE(start(""));
  // A change through the password field just before exit; the last expectation shows that exit
  // still writes no file.
  app.password_field().changed("zap");
  app.exit();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"tcp", "serial", "quit"}));
  EXPECT_TRUE(files.paths().empty()) << "nothing is saved at exit";
}

}  // namespace
}  // namespace tavrin
