#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/key_sender.h"
#include "platform/x11/x11_desktop.h"
#include "skip_outside_ci.h"
#include "virtual_event_loop.h"
#include "x_session.h"

namespace tavrin::testing {

using namespace std::chrono_literals;

constexpr char kClientTitle[] = "Tavrin key report";

// One Xvfb for the whole suite; each test sets its keymap and starts its own
// client window, which reports what it receives.
class X11Typing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = new XvfbSession; }
  static void TearDownTestSuite() {
    delete xvfb_;
    xvfb_ = nullptr;
  }

  void SetUp() override {
    if (!xvfb_->started()) TAVRIN_SKIP_OUTSIDE_CI("Xvfb could not start");
  }

  // Sets the keymap, starts the client, reading keys through XKB or from the
  // core keymap ("xkb", "core"), and gives it the focus.
  void start_client(const std::string& keymap, const std::string& reading = "xkb") {
    start_window(keymap, {TAVRIN_KEY_REPORT_CLIENT, kClientTitle, reading}, kClientTitle);
  }

  // Sets the keymap, starts a program that says "READY" once its window
  // titled `title` shows, and gives that window the focus.
  void start_window(const std::string& keymap, const std::vector<std::string>& argv,
                    const std::string& title) {
    if (!xvfb_->set_keymap(keymap)) {
      TAVRIN_SKIP_OUTSIDE_CI("the X server did not take the keymap " << keymap);
    }
    client_ = std::make_unique<ChildProcess>(argv, xvfb_->display());
    ASSERT_EQ(client_->read_until("READY\n", 15s), "READY\n");
    client_->clear_output();
    desktop_ = X11Desktop::open(xvfb_->display());
    ASSERT_TRUE(desktop_);
    // A terminal's program may say READY before the terminal's window carries its title.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!desktop_->activate_by_title(title) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(desktop_->foreground_title(), title);
  }

  void type(const std::string& key_sequence) {
    loop_.finish(KeySender(*desktop_, loop_, settings_).type(key_sequence));
  }
  void send_keys(const std::string& text) {
    loop_.finish(KeySender(*desktop_, loop_, settings_).send_keys(text, true));
  }
  std::string received(const std::string& expected) { return client_->read_until(expected, 10s); }

  static inline XvfbSession* xvfb_ = nullptr;
  VirtualEventLoop loop_;
  KeyboardSettings settings_;
  std::unique_ptr<ChildProcess> client_;
  std::unique_ptr<X11Desktop> desktop_;
};

}  // namespace tavrin::testing
