// The command line of the built binary: --help, --version and refused options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

// What one run left behind; exit_code stays -1 when the shell did not exit normally, for instance
// when killed by a signal.
struct Finished {
  int exit_code = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs the binary to its end in a temporary root, its standard input empty.
Finished run(const TemporaryRoot& root, const std::string& arguments) {
  // Beside the root, whose name is unique: tests run side by side.
  const std::string errors_file = root.path() + "-errors";
  // The shell runs this: single quotes keep the root and binary paths whole, the offscreen Qt
  // platform lets the binary start with no display, /dev/null makes any read of input end at once,
  // and standard error goes to a file since popen captures only standard output. `arguments` is
  // pasted unquoted, so the shell splits it into words.
  const std::string command = "TAVRIN_ROOT='" + root.path() + "' QT_QPA_PLATFORM=offscreen '" +
                              TAVRIN_BINARY + "' " + arguments + " </dev/null 2>'" + errors_file +
                              "'";
  Finished finished;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  // All of standard output is drained before pclose waits for the child, so a child writing more
  // than the pipe holds is not left blocked.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    finished.output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  // pclose returns a wait status; WEXITSTATUS gives the shell's exit code, which is the binary's
  // as it is the shell's last command.
  finished.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errors(errors_file);
  std::stringstream text;
  text << errors.rdbuf();
  finished.errors = text.str();
  // Removed so the file beside the root does not outlive the test.
  std::remove(errors_file.c_str());
  return finished;
}

TEST(CommandLineTest, HelpNamesTheWaysToRunAndEveryOption) {
  TemporaryRoot root;
  const Finished help = run(root, "--help");
  EXPECT_EQ(help.exit_code, 0);
  for (const char* option : {"--headless", "--filter", "--source TAG", "--trace", "/#NAME#",
                             "/CMD_SEP=nnn", "/KP2EVENTS", "--version", "TAVRIN_ROOT"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.errors, "");
  // The root's top level must stay empty: --help creates no folder or file.
  EXPECT_TRUE(root.list("").empty()) << "nothing started, nothing written";
}

TEST(CommandLineTest, VersionPrintsTheVersion) {
  TemporaryRoot root;
  const Finished version = run(root, "--version");
  EXPECT_EQ(version.exit_code, 0);
  // The version the package carries.
  EXPECT_EQ(version.output, "Tavrin 7.0k\n");
}

TEST(CommandLineTest, AnUnknownOptionIsRefusedOnStandardErrorWithExitCodeTwo) {
  TemporaryRoot root;
  // "--headles" and "--sauce" are unknown, "--source" lacks its TAG, "-x" is a short option: each
  // must give exit code 2, nothing on standard output, and a message pointing to --help.
  for (const char* arguments : {"--headles", "--filter --sauce COM", "--filter --source", "-x"}) {
    const Finished refused = run(root, arguments);
    EXPECT_EQ(refused.exit_code, 2) << arguments;
    EXPECT_EQ(refused.output, "") << arguments;
    EXPECT_NE(refused.errors.find("tavrin: "), std::string::npos) << arguments;
    EXPECT_NE(refused.errors.find("--help"), std::string::npos) << arguments;
  }
  // The message also names the exact option it refused.
  EXPECT_NE(run(root, "--headles").errors.find("unknown option '--headles'"), std::string::npos);
  EXPECT_TRUE(root.list("").empty()) << "a refused command line starts nothing";
}

}  // namespace
}  // namespace tavrin::testing
