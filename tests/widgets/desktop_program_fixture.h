// The desktop program as it runs, in a temporary drive root, with its real
// widgets found by their control names.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "fake_desktop_services.h"
#include "ui/desktop_windows.h"
#include "wiring/program.h"
#include "wiring/status_wiring.h"

namespace tavrin::testing {

// Keeps the text of each message in `shown` instead of displaying it. The title and icon are
// ignored.
class SilentMessageBox : public MessageBox {
 public:
  void show(const std::string& message, const std::string&, MessageIcon) override {
    shown.push_back(message);
  }
  std::vector<std::string> shown;
};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The desktop program as it runs, in a temporary drive root.
class DesktopProgramTest : public ::testing::Test {
 protected:
  // The root is named after the process id and the test name, so separate test processes and tests
  // never share a directory.
  DesktopProgramTest()
      : root_(std::filesystem::temp_directory_path() /
              ("tavrin-widgets-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Port 1 is a link to nothing, so the machine's own first serial port is never opened.
    std::filesystem::create_directories(root_ / "ports");
    // A link whose target does not exist, so the program finds port 1 missing.
    std::filesystem::create_symlink(root_ / "no-device", root_ / "ports" / "COM1");
    ::setenv("TAVRIN_ROOT", root_.c_str(), 1);
  }

  // The order matters: channels are installed before the windows are built from them, and the app
  // starts before the windows start.
  void SetUp() override {
    program_.emplace(messages_);
    program_->install_channels();
    windows_ = std::make_unique<DesktopWindows>(program_->app, program_->core, program_->processor,
                                                channel_refs(*program_), input_, messages_);
    ASSERT_TRUE(program_->app.start(parse_start_options(""), RunMode::Desktop, nullptr,
                                    root_.string(), windows_->password_host()));
    windows_->start();
    ASSERT_TRUE(window().isVisible()) << "no tray offscreen: the window is shown";
  }

  void TearDown() override {
    // Windows go first, since they were built from the program's parts. The whole root is then
    // removed, ignoring errors.
    windows_.reset();
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  QWidget& window() { return windows_->window(); }
  template <typename Widget>
  Widget* control(const char* name) {
    Widget* found = window().findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  SettingsModel& settings() { return program_->app.settings(); }
  void unlock() {
    // Types the full password into the field and requires that the configuration is open
    // afterwards.
    QTest::keyClicks(control<QLineEdit>("INP_PASS"), "open.settings.panel.ok");
    ASSERT_TRUE(program_->app.password_field().configuration_open());
  }
  std::filesystem::path configuration_file(const char* name) const {
    // Configuration files live in Velmora.CFG under the root.
    return root_ / "Velmora.CFG" / name;
  }

  std::filesystem::path root_;
  SilentMessageBox messages_;
  ScriptedInputBox input_;
  // Optional, so SetUp, or a derived fixture's SetUp, can emplace it after the constructor has set
  // TAVRIN_ROOT.
  std::optional<Program> program_;
  std::unique_ptr<DesktopWindows> windows_;
};

}  // namespace tavrin::testing
