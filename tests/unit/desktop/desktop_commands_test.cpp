/*
 * Tests the desktop commands that register_desktop_commands adds to a line core, each wired to a
 * recording or simulated service. These cover front windows and their tracker, the mouse, program
 * starts, drive paths, application controls and a counter of reload-check restarts. The tests
 * check APP, TX_KEYB, COPY_CLIP, RUN_PRG, TX_FIELD, CLICK_BUTTON and MOUSE_ACTION, including a
 * session where window positions are unknown. They also check that any of these commands arriving
 * in received serial data is typed as text and not run. Arming the capture suppression is written
 * into the same journal as the outputs, so its order around the typing can be checked.
 */
#include "desktop/desktop_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/drive_paths.h"
#include "case_name.h"
#include "desktop/field_sender.h"
#include "desktop/front_window_tracker.h"
#include "line_core_fixture.h"
#include "recording_desktop_events.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

// Arming the capture suppression goes into the journal of the outputs, so
// that its order around the typing shows.
class JournalSuppression : public CaptureSuppression {
 public:
  explicit JournalSuppression(OutputJournal& journal) : journal_(journal) {}
  // Each arming is one "arm" entry in the shared journal.
  void arm() override { journal_.entries.push_back("arm"); }

 private:
  OutputJournal& journal_;
};

class DesktopCommandsTest : public LineCoreTest {
 protected:
  DesktopCommandsTest() {
    // The suppression is set on the core's ports before the commands are registered.
    core.ports.capture_suppression = &suppression;
    DesktopCommandServices services;
    services.tracker = &tracker;
    services.mouse = &mouse;
    services.programs = &programs;
    services.drive = &drive;
    services.fields = &fields;
    // Each restart of the reload check only bumps the counter.
    services.restart_reload_check = [this] { ++reload_restarts; };
    registered += register_desktop_commands(core, services);
  }

  // Consumes the trace through take_trace and reports whether any line carries the "CMD:" tag
  // together with the given text; a second call sees only newer lines.
  bool has_command_trace(const std::string& command) {
    for (const std::string& line : take_trace()) {
      if (line.find("CMD:") != std::string::npos && line.find(command) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  JournalSuppression suppression{journal};
  SimulatedFrontWindows front;
  FrontWindowTracker tracker{front, nullptr};
  RecordingMouse mouse;
  RecordingProgramStart programs;
  // Windows-style paths are mapped under this root: "C:\Tools\label print.exe" becomes
  // "/srv/tavrin-root/Tools/label print.exe".
  DrivePaths drive{"/srv/tavrin-root"};
  SimulatedApplications applications;
  FieldSender fields{applications};
  int reload_restarts = 0;
};

TEST_F(DesktopCommandsTest, AppActivatesTracesMarksTheLineRecordsTheWindowAndWaits) {
  const long editor = front.add("Order Entry", 20, 40);
  front.bring_to_front(0);
  windows.activated.clear();
  // Only "Order Entry" is activated, so the target window setting is not applied on top of the APP
  // command.
  core.settings.target_window = "Other Program";  // not activated: the line already did
  const int64_t before = loop.now_ms();
  const int steps_before = front.reads;
  // The editor comes to the front only when an activation happens.
  windows.on_activate = [&] { front.bring_to_front(editor); };
  EXPECT_EQ(process("{APP[Order Entry]}42"), "42");
  EXPECT_EQ(windows.activated, (Lines{"Order Entry"}));
  EXPECT_TRUE(has_command_trace("{APP[Order Entry]}42"));
  EXPECT_EQ(tracker.record().handle, editor);
  // More reads of the front windows show that the command looked at them after activating.
  EXPECT_GT(front.reads, steps_before);
  // APP waits 50 ms of loop time.
  EXPECT_EQ(loop.now_ms() - before, 50);
}

TEST_F(DesktopCommandsTest, TxKeybTypesBetweenTwoArmingsEvenWithKeyboardOutputOff) {
  // With keyboard output off, TX_KEYB still types its argument between two armings and leaves
  // nothing in the line.
  core.switches.keyboard = false;
  EXPECT_EQ(process("{TX_KEYB[abc{ENTER}]}"), "");
  EXPECT_EQ(journal.entries, (Lines{"arm", "keyboard:abc{ENTER}", "arm"}));
  EXPECT_TRUE(has_command_trace("{TX_KEYB["));
}

TEST_F(DesktopCommandsTest, CopyClipPutsTheWholeArgumentOnTheClipboard) {
  clipboard.set_text("old");
  // COPY_CLIP takes the whole argument, commas included, and removes itself from the line.
  EXPECT_EQ(process("A{COPY_CLIP[x,y,z]}B"), "AB");
  EXPECT_EQ(clipboard.text(), "x,y,z");
  EXPECT_TRUE(has_command_trace("{COPY_CLIP[x,y,z]}"));
}

TEST_F(DesktopCommandsTest, RunPrgStartsTheProgramBelowTheDriveRootAndRestartsTheReloadCheck) {
  // The second argument, 3, follows the mapped path, and the space inside the path is kept.
  EXPECT_EQ(process("{RUN_PRG[C:\\Tools\\label print.exe,3]}"), "");
  EXPECT_EQ(programs.started, (Lines{"/srv/tavrin-root/Tools/label print.exe 3"}));
  EXPECT_EQ(reload_restarts, 1);
  EXPECT_TRUE(has_command_trace("{RUN_PRG["));
}

TEST_F(DesktopCommandsTest, RunPrgNeverStartsAProgramNamedByReceivedData) {
  // Every received line is turned into a RUN_PRG naming the received data, here "/usr/bin/xterm".
  // Nothing is started, and a "RUN_PRG:" trace line records the refusal.
  add_rule("{ALL_RX}", "{RUN_PRG[RX_DATA,1]}");
  process("/usr/bin/xterm", Source::Serial);
  EXPECT_TRUE(programs.started.empty());
  bool refused = false;
  for (const std::string& line : take_trace())
    refused |= line.find("RUN_PRG:") != std::string::npos;
  EXPECT_TRUE(refused);
}

TEST_F(DesktopCommandsTest, RunPrgThatCannotStartSaysSo) {
  // A failed start is traced with its path, and the reload check is restarted all the same.
  programs.succeeds = false;
  process("{RUN_PRG[/opt/missing,1]}");
  bool said = false;
  for (const std::string& line : take_trace()) {
    said |= line.find("cannot start /opt/missing") != std::string::npos;
  }
  EXPECT_TRUE(said);
  EXPECT_EQ(reload_restarts, 1);
}

TEST_F(DesktopCommandsTest, TxFieldWritesTheThirdFieldIntoTheNumberedControlOfTheTitledWindow) {
  const long window = applications.add_window("Untitled - Notepad");
  const long field = applications.add_control(window, 15);
  const long button = applications.add_button(window, 2, "OK");
  // " notepad " matches the title after trimming and regardless of case, and "ID=15" gives the
  // control number 15. The write comes before the click, as in the line.
  EXPECT_EQ(process("{TX_FIELD[ notepad ,ID=15,hello]}{CLICK_BUTTON[Notepad,2]}"), "");
  EXPECT_EQ(applications.actions, (Lines{"write " + std::to_string(field) + " hello",
                                         "click " + std::to_string(button)}));
  const Lines trace = take_trace();
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.find("CMD:") != std::string::npos && line.find("{TX_FIELD[") != std::string::npos;
  }));
}

TEST_F(DesktopCommandsTest, TxFieldWritesReceivedDataAsItsText) {
  const long window = applications.add_window("Order Entry - Main");
  const long field = applications.add_control(window, 1001);
  // RX_DATA in the third field is replaced by the received text.
  add_rule("{ALL_RX}", "{TX_FIELD[Order,1001,RX_DATA]}");
  process("4006381333931", Source::Serial);
  EXPECT_EQ(applications.actions, (Lines{"write " + std::to_string(field) + " 4006381333931"}));
}

TEST_F(DesktopCommandsTest, ClickButtonOnATextEntryIsRefusedWithATraceLine) {
  const long window = applications.add_window("Order Entry - Main");
  // Control 4 is a text entry titled "Customer", which CLICK_BUTTON refuses to press.
  applications.add_control(window, 4, "Customer");
  process("{CLICK_BUTTON[Order,4]}");
  EXPECT_TRUE(applications.actions.empty());
  const Lines trace = take_trace();
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.find("CLICK_BUTTON:") != std::string::npos &&
           line.find("control 4 (Customer) is no button: not clicked") != std::string::npos;
  })) << ::testing::PrintToString(trace);
}

struct MouseCase {
  const char* name;
  std::string command;
  Lines events;
};

class MouseActionCommand : public DesktopCommandsTest,
                           public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseActionCommand, MovesAndClicksAsTheActionSays) {
  // The window stands at 200,100 pixels, and 15 twips make one pixel.
  front.bring_to_front(front.add("Editor", 200, 100));  // 3000, 1500 twips
  // The pointer position counts only for CURRENT.
  mouse.position = {10, 20};
  EXPECT_EQ(process(GetParam().command), "");
  EXPECT_EQ(mouse.events, GetParam().events);
}

// MOUSE_ACTION takes its coordinates in twips. 1500,1500 on the screen is 100,100. For CURRENT,
// 150,-150 from 10,20 gives 20,10. For the front window, 150,300 is 10,20 from 200,100, giving
// 210,120. 22 and 8 twips are 1.47 and 0.53 pixels, so both round to 1. An unknown action such as
// "left_click" only moves.
INSTANTIATE_TEST_SUITE_P(References, MouseActionCommand,
                         ::testing::Values(MouseCase{"ScreenLeftClick",
                                                     "{MOUSE_ACTION[1500,1500,SCREEN,LEFT_CLICK]}",
                                                     {"move 100,100", "left down", "left up"}},
                                           MouseCase{"CurrentPosition",
                                                     "{MOUSE_ACTION[150,-150,current,RIGHT_CLICK]}",
                                                     {"move 20,10", "right down", "right up"}},
                                           MouseCase{"FrontWindowDoubleClick",
                                                     "{MOUSE_ACTION[150,300,,MIDDLE_DBL_CLICK]}",
                                                     {"move 210,120", "middle down", "middle up",
                                                      "middle down", "middle up"}},
                                           MouseCase{"LowerCaseActionOnlyMoves",
                                                     "{MOUSE_ACTION[1500,1500,SCREEN,left_click]}",
                                                     {"move 100,100"}},
                                           MouseCase{"RoundsToTheNearestPixel",
                                                     "{MOUSE_ACTION[22,8,SCREEN,]}",
                                                     {"move 1,1"}}),
                         named_by(&MouseCase::name));

// In a Wayland session native windows tell no position: an action relative to the front window
// says so in the trace, one relative to the screen or the pointer does not.
class MouseActionInAWaylandSession : public LineCoreTest {
 protected:
  MouseActionInAWaylandSession() {
    DesktopCommandServices services;
    services.mouse = &mouse;
    // With window positions unknown, a point relative to the front window cannot be placed.
    services.window_positions_known = false;
    registered += register_desktop_commands(core, services);
  }
  RecordingMouse mouse;
};

TEST_F(MouseActionInAWaylandSession, AWindowRelativePointSaysNativeWindowsTellNoPosition) {
  // Only the action with an empty reference, meaning the front window, writes the Wayland trace
  // line.
  for (const auto& [command, says] : {std::pair{"{MOUSE_ACTION[150,300,,LEFT_CLICK]}", true},
                                      {"{MOUSE_ACTION[150,300,SCREEN,LEFT_CLICK]}", false},
                                      {"{MOUSE_ACTION[150,300,CURRENT,]}", false}}) {
    process(command);
    const Lines trace = take_trace();
    EXPECT_EQ(std::any_of(trace.begin(), trace.end(),
                          [](const std::string& line) {
                            return line.find(
                                       "MOUSE_ACTION:native Wayland windows tell no "
                                       "position") != std::string::npos;
                          }),
              says)
        << command << ::testing::PrintToString(trace);
  }
}

TEST_F(DesktopCommandsTest, MouseActionPausesATenthOfASecondAroundEachButtonChange) {
  const int64_t before = loop.now_ms();
  process("{MOUSE_ACTION[0,0,SCREEN,LEFT_DBL_CLICK]}");
  // After the move, and between each of the four button changes.
  EXPECT_EQ(loop.now_ms() - before, 400);
}

struct OutsideCase {
  const char* name;
  std::string line;
};

class ReceivedDesktopCommand : public DesktopCommandsTest,
                               public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ReceivedDesktopCommand, IsTypedLiterallyAndNeverRun) {
  clipboard.set_text("kept");
  // A window and a control exist, so TX_FIELD and CLICK_BUTTON would have had a target had they
  // run.
  applications.add_control(applications.add_window("Editor"), 1);
  // Received text holding a desktop command is typed as it stands. No service sees a call, and the
  // clipboard keeps "kept".
  process(GetParam().line, Source::Serial);
  EXPECT_EQ(typed(), (Lines{GetParam().line}));
  EXPECT_TRUE(windows.activated.empty());
  EXPECT_TRUE(programs.started.empty());
  EXPECT_TRUE(mouse.events.empty());
  EXPECT_EQ(clipboard.text(), "kept");
  EXPECT_TRUE(applications.actions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BarCodes, ReceivedDesktopCommand,
    ::testing::Values(OutsideCase{"App", "{APP[Editor]}"}, OutsideCase{"TxKeyb", "{TX_KEYB[x]}"},
                      OutsideCase{"CopyClip", "{COPY_CLIP[x]}"},
                      OutsideCase{"RunPrg", "{RUN_PRG[/usr/bin/xterm,1]}"},
                      OutsideCase{"MouseAction", "{MOUSE_ACTION[0,0,SCREEN,LEFT_CLICK]}"},
                      OutsideCase{"TxField", "{TX_FIELD[Editor,1,x]}"},
                      OutsideCase{"ClickButton", "{CLICK_BUTTON[Editor,1]}"}),
    named_by(&OutsideCase::name));

}  // namespace
}  // namespace tavrin::testing
