/*
 * Runs Tavrin in its --filter and --headless modes and as several instances, checking what it
 * writes and what it leaves on disk. Filter tests feed standard input through run_to_end and
 * compare the whole output, either with tables written in CR LF form or with one command per
 * parametrised case. Headless tests start a TavrinProcess and wait for trace lines such as RX ALL:
 * and TX KB:. They then end the process with a signal and expect exit code 0. Instance tests run
 * default and /#NAME# instances in one root to check that a second default instance is refused and
 * that the default one starts again after SIGKILL.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

// Ends each line with CR LF, the line end the configuration files are written with.
std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class FilterTest : public ::testing::Test {
 protected:
  // Every FilterTest starts from these four tables in the default Velmora.CFG directory.
  FilterTest() {
    root.write("Velmora.CFG/GENERAL.CFG", crlf({".2", "9600,None,8,1,.2,", " 1 ", "<", ">"}));
    root.write("Velmora.CFG/TOUCHE_INP.CFG", crlf({"A", "B", "CODE"}));
    root.write("Velmora.CFG/TOUCHE_OUT.CFG", crlf({"B", "C", "{STRING_MID[ABCDEF,2,3]}"}));
    root.write("Velmora.CFG/TOUCHE_REM.CFG", crlf({"1", "45"}));
  }

  TemporaryRoot root;
};

TEST_F(FilterTest, RunsEachLineThroughTheConfiguredTables) {
  // Traced through the tables: in xA-1, A becomes B by TOUCHE_INP and then C by TOUCHE_OUT, and
  // the dash does not come out, giving xC1. CODE becomes B, which TOUCHE_OUT turns into STRING_MID
  // of ABCDEF from 2 for 3, BCD, keeping the CR of its CR LF. The last input has no line end and
  // still comes out as a line, wrapped in the < and > of GENERAL.CFG.
  const std::string output = run_to_end(root, {"--filter"}, "xA-1\nCODE\r\nlast");
  EXPECT_EQ(output, "<xC1>\n<BCD\r>\n<last>\n");
}

TEST_F(FilterTest, WritesNothingIntoTheConfigurationDirectory) {
  const std::vector<std::string> before = root.list("Velmora.CFG");
  // Even with the source, trace and COM options, the filter must add no file to the directory.
  run_to_end(root, {"--filter", "--source", "COM", "--trace"}, "A\n");
  EXPECT_EQ(root.list("Velmora.CFG").size(), before.size());
  EXPECT_FALSE(root.exists("Velmora.CFG/PASSWORD.TAG"));
}

TEST_F(FilterTest, ANamedInstanceReadsItsOwnDirectory) {
  // The LINE2 directory wraps lines in [ and ] rather than < and >, so the output shows which
  // directory was read.
  root.write("Velmora.CFG_LINE2/GENERAL.CFG", crlf({".2", "", " 1 ", "[", "]"}));
  EXPECT_EQ(run_to_end(root, {"--filter", "/#LINE2#"}, "A\n"), "[A]\n");
}

// In --filter every command is known: those that need no channel work as in
// the program, those of the channels the filter never opens are removed as
// when their port is closed, and the window directives rewrite the line.
struct FilterCommandCase {
  std::string name;
  std::string input;
  std::string output;
};

// Lets gtest print a failing case by its name only.
void PrintTo(const FilterCommandCase& c, std::ostream* os) { *os << c.name; }

class FilterCommandsTest : public ::testing::TestWithParam<FilterCommandCase> {};

TEST_P(FilterCommandsTest, GiveTheTextTheProgramWouldSend) {
  TemporaryRoot root;
  EXPECT_EQ(run_to_end(root, {"--filter"}, GetParam().input), GetParam().output);
}

// Each case is one whole standard input with its whole expected output, and no configuration is
// written. In SerialInitialisationCount, SER_NB_INIT first gives 9999, gives 3 after
// SERIALINIT[,3], and gives 1 after SERIALINIT[], which itself leaves an empty line.
INSTANTIATE_TEST_SUITE_P(
    Commands, FilterCommandsTest,
    ::testing::Values(
        FilterCommandCase{"LastCommandText", "{TX_LSTCMD[a]}x\nLST_TXCMD\n", "x\na\n"},
        FilterCommandCase{"SerialSend", "{TX_SERIAL[a]}x\n", "x\n"},
        FilterCommandCase{"SecondPortSend", "{TX_SERIALX[a,2,9600,N,8,1]}x\n", "x\n"},
        FilterCommandCase{"TcpSend", "{TX_TCP[a]}x\n", "x\n"},
        FilterCommandCase{"UdpSend", "{TX_UDP[a,127.0.0.1,9,2]}x\n", "x\n"},
        FilterCommandCase{"PluginSend", "{TX_PLUGIN[a]}x\n", "x\n"},
        FilterCommandCase{"PluginInitialisation", "{INITPLUGIN[127.0.0.1,9]}x\n", "x\n"},
        FilterCommandCase{"ControlLines", "{RTS_ON}{RTS_OFF}{DTR_ON}{DTR_OFF}x\n", "x\n"},
        FilterCommandCase{"Pulses", "{RTS_PULSE[0.5]}{DTR_PULSE[1]}x\n", "x\n"},
        FilterCommandCase{"SerialTimeout", "{SERIAL_TIMEOUT[999]}x\n", "x\n"},
        FilterCommandCase{"SerialPortNumber", "{SERIALPORTNUMBER[3]}x\n", "x\n"},
        FilterCommandCase{
            "SerialInitialisationCount",
            "{SER_NB_INIT}\n{SERIALINIT[,3]}x\n{SER_NB_INIT}\n{SERIALINIT[]}\n{SER_NB_INIT}\n",
            "9999\nx\n3\n\n1\n"},
        // Lines that wait (APP's activation wait) keep their place among the others.
        FilterCommandCase{"WaitingLinesKeepTheirOrder", "1{APP[a]}{APP[b]}\n2\n3{APP[c]}\n4\n",
                          "1\n2\n3\n4\n"},
        FilterCommandCase{"TcpAddressStartValue", "{TCP_ADR}\n", "10.10.10.10\n"},
        FilterCommandCase{"ScaleReadingStartValue", "[{USB_TX[]}]\n", "[]\n"},
        FilterCommandCase{"FileDeleteStillWorks", "{DEL_FILE[C:\\none.txt]}x\n", "x\n"},
        // No button window exists in the filter.
        FilterCommandCase{"ButtonCommands",
                          "{BUTTON_SHOW[ALL]}{BUTTON_COLOR[255,1]}x{BUTTON_TXT[3]}y"
                          "{TX_BUTTON_TXT[3,z]}{BUTTON_HIDE[1]}\n",
                          "xy\n"},
        FilterCommandCase{"StartWinDirective", "X{StartWin}\n", "X{CTRL}{ESC}\n"},
        FilterCommandCase{"WinDeskAndWinCurDirectives", "{WinDesk}a{WinCur}\n", "a\n"},
        // The filter touches no window, pointer, clipboard or program.
        FilterCommandCase{
            "DesktopCommands",
            "{APP[Editor]}{TX_KEYB[k]}{COPY_CLIP[c]}{RUN_PRG[/bin/false,1]}x\n"
            "{MOUSE_ACTION[0,0,SCREEN,LEFT_CLICK]}{TX_FIELD[E,1,t]}{CLICK_BUTTON[E,1]}y\n",
            "x\ny\n"}),
    [](const auto& info) { return info.param.name; });

// After SIGTERM the process must exit with 0 within one second, well inside the five seconds
// wait_exit allows, and leave Velmora.CFG empty.
TEST(HeadlessTest, CreatesItsDirectorySavesNothingAndEndsPromptlyOnSigterm) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("ping\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ping", 10)) << tavrin.output();
  // The root is fresh, so the directory can only have been made by the running program.
  EXPECT_TRUE(root.exists("Velmora.CFG"));

  // Timed from just before the signal, so the one-second bound covers the whole shutdown.
  const auto signalled = std::chrono::steady_clock::now();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));
  EXPECT_TRUE(root.list("Velmora.CFG").empty());
}

// A program started by the headless program gets the environment Tavrin was
// given, none of the settings Tavrin starts its own Qt with (a Qt platform
// chosen for a program without windows would hide a started program's).
struct StartedProgramCase {
  const char* name;
  std::string platform_given;  // empty: none
};

class HeadlessStartedProgram : public ::testing::TestWithParam<StartedProgramCase> {};

TEST_P(HeadlessStartedProgram, GetsTheEnvironmentTavrinWasGiven) {
  TemporaryRoot root;
  // The script writes env to report.part and then renames it, so report.txt appears only once it
  // is complete and can be read as soon as the loop below sees it.
  root.write("report", "#!/bin/sh\nenv > \"$0.part\" && mv \"$0.part\" \"$0.txt\"\n");
  const std::string script = root.path() + "/report";
  // owner_all makes the script executable so RUN_PRG can start it.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  TavrinProcess tavrin(root, {"--headless"}, false,
                       {{"QT_QPA_PLATFORM", GetParam().platform_given}});
  tavrin.write_input("{RUN_PRG[" + script + ",1]}\n");
  // Polls every 10 ms for at most 10 s.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!root.exists("report.txt") && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(root.exists("report.txt")) << tavrin.output();
  std::ifstream file(root.path() + "/report.txt");
  // Each variable on a line of its own, the first one too.
  const std::string environment =
      "\n" + std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // The leading newline anchors the match at the start of a variable, so a longer name ending in
  // QT_QPA_PLATFORM does not count.
  const std::string platform = "\nQT_QPA_PLATFORM=";
  if (GetParam().platform_given.empty()) {
    EXPECT_EQ(environment.find(platform), std::string::npos) << environment;
  } else {
    // The trailing newline makes the match require the exact value given.
    EXPECT_NE(environment.find(platform + GetParam().platform_given + "\n"), std::string::npos)
        << environment;
  }
  // In both cases QT_NO_GLIB must not reach the started program.
  EXPECT_EQ(environment.find("QT_NO_GLIB"), std::string::npos) << environment;
}

INSTANTIATE_TEST_SUITE_P(Platforms, HeadlessStartedProgram,
                         ::testing::Values(StartedProgramCase{"NoneGiven", ""},
                                           StartedProgramCase{"OneGiven", "minimal"}),
                         [](const auto& info) { return info.param.name; });

// Where nothing can type, the program says why at start and traces each line for the keyboard
// as not typed: without a display, and in a Wayland session whose compositor does not answer.
struct NoKeyboardCase {
  const char* name;
  Environment environment;
  std::string reason;
};

class HeadlessWithoutKeyboard : public ::testing::TestWithParam<NoKeyboardCase> {};

TEST_P(HeadlessWithoutKeyboard, ALineForTheKeyboardIsTracedAsNotTyped) {
  TemporaryRoot root;
  // With true, standard error is read with the output, where the start-up status and the not-typed
  // lines are looked for.
  TavrinProcess tavrin(root, {"--headless"}, true, GetParam().environment);
  tavrin.write_input("ping\n");
  // The expected reason stops before its closing parenthesis, so the match holds whatever detail
  // follows.
  ASSERT_TRUE(tavrin.wait_for_output("KB:not typed: " + GetParam().reason, 10)) << tavrin.output();
  const std::string& output = tavrin.output();
  EXPECT_NE(output.find("KB: lines for the keyboard cannot be typed: " + GetParam().reason),
            std::string::npos)
      << "a status line at start";
  // The attempt to type is traced before its failure.
  EXPECT_LT(output.find("TX KB:ping"), output.find("KB:not typed")) << output;
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// The Wayland case points WAYLAND_DISPLAY at a path that does not exist and blanks the session bus
// and runtime directory. Its reason names all three ways of typing as missing.
INSTANTIATE_TEST_SUITE_P(
    Sessions, HeadlessWithoutKeyboard,
    ::testing::Values(NoKeyboardCase{"NoDisplay", {}, "no display (DISPLAY is not set"},
                      // No session bus either, so that no desktop portal answers.
                      NoKeyboardCase{"WaylandWithoutCompositor",
                                     {{"WAYLAND_DISPLAY", "/nonexistent/wayland-9"},
                                      {"DBUS_SESSION_BUS_ADDRESS", ""},
                                      {"XDG_RUNTIME_DIR", ""}},
                                     "no Wayland virtual keyboard (no Wayland compositor answers), "
                                     "no session bus and no display (DISPLAY is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

// The button commands are traced as CMD: and removed, so only z is typed; the match ends with " =
// " so the typed text must be exactly z.
TEST(HeadlessTest, ButtonCommandsAreTracedAndRemovedForThereAreNoButtonWindows) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("{BUTTON_HIDE[ALL]}z{BUTTON_TXT[2]}\n");
  ASSERT_TRUE(tavrin.wait_for_output("TX KB:z = ", 10)) << tavrin.output();
  EXPECT_NE(tavrin.output().find("CMD:"), std::string::npos) << tavrin.output();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// A line that waits (five activations of 50 ms each) is still going when the
// next lines are read: they are processed after it, in the order they came.
TEST(HeadlessTest, LinesReadWhileALineWaitsComeAfterItInOrder) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"});
  // Five APP commands keep the first line waiting while the second and third are written.
  tavrin.write_input("first{APP[a]}{APP[b]}{APP[c]}{APP[d]}{APP[e]}\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:first", 10)) << tavrin.output();
  tavrin.write_input("second\n");
  tavrin.write_input("third\n");
  ASSERT_TRUE(tavrin.wait_for_output("TX KB:third", 10)) << tavrin.output();
  const std::string& output = tavrin.output();
  // find gives npos, the largest size_t, for a missing entry, so any missing trace line breaks the
  // order and fails the check.
  const std::vector<size_t> positions = {output.find("RX ALL:first"),  output.find("TX KB:first"),
                                         output.find("RX ALL:second"), output.find("TX KB:second"),
                                         output.find("RX ALL:third"),  output.find("TX KB:third")};
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << output;
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

TEST(HeadlessTest, TheEndOfInputDoesNotEndTheProgram) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"});
  // The last line has no line end before the input closes, yet it must still be read.
  tavrin.write_input("one\ntwo");
  tavrin.close_input();
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:two", 10)) << tavrin.output();
  // The test expects -1 from wait_exit while the process is still running after 0.3 s.
  EXPECT_EQ(tavrin.wait_exit(0.3), -1);
  // SIGINT must end the program with 0, as SIGTERM does in the other tests.
  tavrin.signal(SIGINT);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

TEST(InstancesTest, ASecondDefaultInstanceEndsAtOnceWhileNamedOnesRunSideBySide) {
  TemporaryRoot root;
  TavrinProcess first(root, {"--headless"});
  first.write_input("first\n");
  ASSERT_TRUE(first.wait_for_output("RX ALL:first", 10));

  // The second one says why it ends (its standard error read with its output).
  TavrinProcess second(root, {"--headless"}, true);
  // The second default instance in the same root must exit with code 1 within 5 s.
  EXPECT_EQ(second.wait_exit(5), 1);
  EXPECT_NE(second.output().find("Tavrin is already running for this user"), std::string::npos)
      << second.output();

  // Named instances run alongside the first one and each other, each in its own Velmora.CFG_NAME
  // directory.
  TavrinProcess line2(root, {"--headless", "/#LINE2#"});
  TavrinProcess line3(root, {"--headless", "/#LINE3#"});
  line2.write_input("two\n");
  line3.write_input("three\n");
  EXPECT_TRUE(line2.wait_for_output("RX ALL:two", 10));
  EXPECT_TRUE(line3.wait_for_output("RX ALL:three", 10));
  EXPECT_TRUE(root.exists("Velmora.CFG_LINE2"));
  EXPECT_TRUE(root.exists("Velmora.CFG_LINE3"));

  // Only the three processes still running are stopped; the second has already exited.
  for (TavrinProcess* process : {&first, &line2, &line3}) {
    process->signal(SIGTERM);
    EXPECT_EQ(process->wait_exit(5), 0);
  }
}

TEST(InstancesTest, TheDefaultInstanceCanStartAgainAfterACrash) {
  TemporaryRoot root;
  {
    // The block destroys the crashed process object before the next one starts.
    TavrinProcess crashed(root, {"--headless"});
    crashed.write_input("x\n");
    ASSERT_TRUE(crashed.wait_for_output("RX ALL:x", 10));
    // SIGKILL ends the program without any shutdown of its own.
    crashed.signal(SIGKILL);
    crashed.wait_exit(5);
  }
  TavrinProcess next(root, {"--headless"});
  next.write_input("again\n");
  // The new instance reading its input shows it was not refused as already running.
  EXPECT_TRUE(next.wait_for_output("RX ALL:again", 10));
  next.signal(SIGTERM);
  EXPECT_EQ(next.wait_exit(5), 0);
}

}  // namespace
}  // namespace tavrin::testing
