/*
 * Tests the main window presenter. FakeView records each request the logic makes, and FakeTray
 * counts icon adds and keeps the last tip. start parses the options, starts the Application over
 * the fake file system and then starts the window. used_before writes GENERAL.CFG and PASSWORD.TAG
 * so the directory counts as used. The virtual event loop drives the tray refresh, and the tests
 * check visibility, hint, help, panels, locking and saving.
 */
#include "presenters/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_file_system.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

// Records what the logic asked of the window; the window's visibility follows.
class FakeView : public MainWindowView {
 public:
  bool window_shown() const override { return shown; }
  void show_window() override {
    shown = true;
    record("show");
  }
  void hide_window() override {
    shown = false;
    record("hide");
  }
  void minimise_window() override {
    shown = false;
    record("minimise");
  }
  void focus_password_field() override { record("focus"); }
  void clear_password_field() override { record("clear"); }
  void show_form(bool unlocked) override { unlocked_form = unlocked; }
  void show_password_hint(bool shown_hint) override { hint = shown_hint; }
  void open_help(HelpPlacement placement) override {
    help_open = true;
    record(placement == HelpPlacement::Modal ? "help modal" : "help below");
  }
  void close_help() override { help_open = false; }
  void show_step_panel(bool shown_panel) override { step_panel = shown_panel; }
  void show_panel(const std::string& name) override { panel = name; }
  void show_read_only(bool shown_marker) override { read_only = shown_marker; }
  void show_about(const std::string& text) override { record("about " + text); }
  void open_address(const std::string& address) override { record("open " + address); }
  void open_manual(const std::string& page) override { record("manual " + page); }

  bool saw(const std::string& request) const {
    return std::find(requests.begin(), requests.end(), request) != requests.end();
  }

  // Starts true, so a test can tell when the logic hides the window.
  bool shown = true;  // a new window is shown until the logic hides it
  bool unlocked_form = false;
  bool hint = false;
  bool help_open = false;
  bool step_panel = false;
  bool read_only = false;
  std::string panel = "unset";
  std::vector<std::string> requests;

 private:
  void record(const std::string& request) { requests.push_back(request); }
};

class FakeTray : public TrayView {
 public:
  bool available() const override { return present; }
  void add_icon(const std::string& tip) override {
    ++adds;
    last_tip = tip;
  }
  bool present = true;
  int adds = 0;
  std::string last_tip;
};

class MainWindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kDirectory = "/drive/Velmora.CFG";

  // A failed ASSERT inside this helper only returns from the helper, so the test goes on with an
  // unstarted window.
  void start(const std::string& arguments = "") {
    ASSERT_TRUE(
        app.start(parse_start_options(arguments), RunMode::Desktop, nullptr, "/cwd", window));
    window.start();
  }
  // A directory where the configuration was already saved and unlocked once.
  void used_before(const std::string& instance_suffix = "") {
    // The suffix names a second instance's directory; with the option "/#LINE2#" the tests expect
    // "_LINE2" in the directory name and in the tray tip.
    const std::string directory = kDirectory + instance_suffix;
    files.create_directory("/drive");
    files.create_directory(directory);
    files.put(directory + "/GENERAL.CFG", ".2\r\n");
    // With this file present the start-up expects no password hint; the tray test relies on that.
    files.put(directory + "/PASSWORD.TAG", "01/01/2024 08:00:00\r\n");
  }
  std::string general_cfg() const {
    // A missing file reads as empty, which the save tests use to show that a write took place.
    return files.read(std::string(kDirectory) + "/GENERAL.CFG").value_or("");
  }

  testing::VirtualEventLoop loop;
  testing::FakeFileSystem files;
  LineCore core{loop};
  KeyboardSettings keyboard;
  Application app{core, keyboard, files, DrivePaths("/drive"), nullptr};
  FakeView view;
  FakeTray tray;
  MainWindow window{app, loop, view, tray};
};

TEST_F(MainWindowTest, AUsedDirectoryStartsHiddenBehindTheTrayIcon) {
  used_before("_LINE2");
  start("/#LINE2#");
  EXPECT_FALSE(view.shown);
  EXPECT_EQ(tray.adds, 1);
  EXPECT_EQ(tray.last_tip, "Tavrin _LINE2");
  EXPECT_FALSE(view.hint);
  EXPECT_FALSE(view.step_panel);
  EXPECT_FALSE(view.unlocked_form);
  // The panel starts as "unset", so "" can only come from the logic closing the panels.
  EXPECT_EQ(view.panel, "") << "start-up closes every panel";
}

TEST_F(MainWindowTest, AFirstStartShowsTheWindowWithHintHelpAndTheFirstUsePanel) {
  start();
  EXPECT_TRUE(view.shown);
  EXPECT_TRUE(view.hint);
  EXPECT_TRUE(view.saw("help below"));
  // The directory was never used, so there is no GENERAL.CFG and the first-use panel is shown.
  EXPECT_TRUE(view.step_panel) << "no GENERAL.CFG";
  EXPECT_TRUE(view.saw("focus"));
}

TEST_F(MainWindowTest, WithoutATrayTheWindowStaysOnTheScreenAndMinimisesNormally) {
  used_before();
  tray.present = false;
  start();
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(tray.adds, 0);
  window.minimise_clicked();
  EXPECT_TRUE(view.saw("minimise"));
  EXPECT_FALSE(view.saw("hide"));
}

TEST_F(MainWindowTest, TrayClicksShowAndHideAndADoubleClickDoesBoth) {
  used_before();
  start();
  window.tray_clicked();
  EXPECT_TRUE(view.shown);
  EXPECT_TRUE(view.saw("focus"));
  EXPECT_FALSE(view.hint) << "PASSWORD.TAG exists";
  window.tray_clicked();
  EXPECT_FALSE(view.shown);

  // A double click arrives as two left-button messages.
  view.requests.clear();
  // The first click shows and focuses the window and the second one hides it again.
  window.tray_clicked();
  window.tray_clicked();
  EXPECT_EQ(view.requests, (std::vector<std::string>{"show", "focus", "hide"}));
}

TEST_F(MainWindowTest, TheTrayIconIsAddedAgainEveryFiveSeconds) {
  used_before();
  start();
  // One add at start-up, then one at 5 s and one at 10 s; the refresh at 15 s has not come yet at
  // 14.9 s, so the count is 3.
  loop.advance(14.9);
  EXPECT_EQ(tray.adds, 3);
}

TEST_F(MainWindowTest, ATrayThatGoesAwayBringsTheHiddenWindowBack) {
  used_before();
  start();
  tray.present = false;
  // At the 5 s refresh no tray is present, so the hidden window is shown again.
  loop.advance(5);
  EXPECT_TRUE(view.shown);
}

TEST_F(MainWindowTest, MinimisingEmptiesTheFieldLocksSavesAndHides) {
  used_before();
  start();
  window.tray_clicked();
  window.password_edited("open.settings.panel.ok");
  EXPECT_TRUE(view.unlocked_form);
  // Deleting the file first means it only reappears if the lock saves.
  files.remove(std::string(kDirectory) + "/GENERAL.CFG");

  window.minimise_clicked();
  EXPECT_FALSE(view.unlocked_form);
  EXPECT_FALSE(app.password_field().configuration_open());
  EXPECT_TRUE(view.saw("clear"));
  EXPECT_FALSE(view.shown);
  EXPECT_FALSE(general_cfg().empty()) << "the lock saved the configuration";
}

TEST_F(MainWindowTest, TheHelpPictureShowsTheFirstUsePanelAndWhileLockedTheModalHelp) {
  used_before();
  start();
  // While the configuration is locked, help opens the first-use panel, the hint and the modal
  // help.
  window.help_clicked();
  EXPECT_TRUE(view.step_panel);
  EXPECT_TRUE(view.hint);
  EXPECT_TRUE(view.saw("help modal"));
  window.step_close_clicked();
  window.hint_clicked();
  EXPECT_FALSE(view.step_panel);
  EXPECT_FALSE(view.hint);

  // After this password edit, help opens only the first-use panel, without the hint or the modal
  // help.
  window.password_edited("TOLVEK");
  view.requests.clear();
  window.help_clicked();
  EXPECT_TRUE(view.step_panel);
  EXPECT_FALSE(view.hint);
  EXPECT_FALSE(view.saw("help modal"));
}

TEST_F(MainWindowTest, UnlockingHidesTheHintAndClosesTheHelp) {
  start();
  ASSERT_TRUE(view.hint);
  // One character short of the full text does not unlock; the full text on the next line does.
  window.password_edited("open.settings.panel.o");
  EXPECT_FALSE(view.unlocked_form);
  window.password_edited("open.settings.panel.ok");
  EXPECT_TRUE(view.unlocked_form);
  EXPECT_FALSE(view.hint);
  EXPECT_FALSE(view.help_open);
}

TEST_F(MainWindowTest, OnePanelAtATimeAndOkClosesItAndSaves) {
  used_before();
  start();
  window.open_panel("FR_CFG_SERIAL");
  // Opening a second panel replaces the first.
  window.open_panel("FR_CFG_TCPIP");
  EXPECT_EQ(view.panel, "FR_CFG_TCPIP");
  app.settings().set(&TcpSection::port, "4444");
  files.remove(std::string(kDirectory) + "/GENERAL.CFG");
  window.ok_clicked();
  EXPECT_EQ(view.panel, "");
  // The port must appear as a whole CRLF line in the saved file.
  EXPECT_NE(general_cfg().find("\r\n4444\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, ADirectionSwitchPictureFlipsItsOutputSwitch) {
  used_before();
  start();
  const bool before = core.switches.tcp;
  // Direction index 2 flips core.switches.tcp, and a second click restores it.
  window.direction_clicked(2);
  EXPECT_NE(core.switches.tcp, before);
  window.direction_clicked(2);
  EXPECT_EQ(core.switches.tcp, before);
}

TEST_F(MainWindowTest, SwitchingThePluginSectionOnAlsoSwitchesItsOutputOn) {
  used_before();
  start();
  int refreshes = 0;
  app.settings().set_section_refresh([&] { ++refreshes; });
  // Turning the plugin section on also sets its input status to "1", and each click, on or off,
  // refreshes the sections once.
  window.enable_clicked(MainWindow::Section::Plugin, true);
  EXPECT_TRUE(app.settings().get(&PluginSection::enabled));
  EXPECT_EQ(app.settings().get(&PluginSection::input_status), "1");
  EXPECT_EQ(refreshes, 1);
  window.enable_clicked(MainWindow::Section::Plugin, false);
  EXPECT_EQ(refreshes, 2);
}

TEST_F(MainWindowTest, TheManualLinksOpenTheManualWindowWithoutABrowser) {
  used_before();
  start();
  window.manual_clicked();
  EXPECT_EQ(view.requests.back(), "manual index.md");
  window.manual_page_clicked("filter-table.md");
  EXPECT_EQ(view.requests.back(), "manual filter-table.md");
  // Every manual request goes to the manual window; no request may open an address.
  EXPECT_TRUE(
      std::none_of(view.requests.begin(), view.requests.end(),
                   [](const std::string& request) { return request.starts_with("open "); }));
}

TEST_F(MainWindowTest, AboutNamesTheVersion) {
  used_before();
  start();
  window.about_clicked();
  ASSERT_FALSE(view.requests.empty());
  EXPECT_TRUE(view.requests.back().starts_with("about "));
  EXPECT_NE(view.requests.back().find("Version V7.0K"), std::string::npos);
}

TEST_F(MainWindowTest, TheSupportLinkOpensTheManualsTroubleshootingPage) {
  used_before();
  start();
  window.support_clicked();
  EXPECT_TRUE(view.saw("manual troubleshooting.md"));
}

TEST_F(MainWindowTest, AFailedSaveShowsTheReadOnlyMarker) {
  used_before();
  start();
  // The save writes through the .saving path, so failing that write makes the save fail and shows
  // the marker until a later save succeeds.
  files.failing_writes.insert(std::string(kDirectory) + "/GENERAL.CFG.saving");
  window.save_clicked();
  EXPECT_TRUE(view.read_only);
  files.failing_writes.clear();
  window.save_clicked();
  EXPECT_FALSE(view.read_only);
}

TEST_F(MainWindowTest, ASkinsTrayTipReplacesTheBuiltInOneAtOnceAndEndsAtCode0) {
  used_before();
  start();
  // The tip stops at the NUL byte, so only the 12 characters before it are shown.
  window.set_tray_tip(std::string("Acme scanner\0rest", 17));
  EXPECT_EQ(tray.last_tip, "Acme scanner");
  loop.advance(MainWindow::kTrayRefreshMs / 1000.0);
  EXPECT_EQ(tray.last_tip, "Acme scanner") << "the 5 s refresh keeps it";
  window.set_tray_tip(std::string(100, 'x'));
  // A tip longer than kTrayTipLength is cut to that length.
  EXPECT_EQ(tray.last_tip.size(), MainWindow::kTrayTipLength);
}

}  // namespace
}  // namespace tavrin
