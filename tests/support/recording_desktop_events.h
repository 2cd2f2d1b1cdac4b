#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/application_controls.h"
#include "platform/front_window_watch.h"
#include "platform/key_watch.h"
#include "platform/mouse.h"
#include "platform/program_start.h"

namespace tavrin::testing {

// Simulated top-level windows; bringing one to the front, moving it or
// retitling it tells the watcher, as the desktop's events do.
class SimulatedFrontWindows : public FrontWindowWatch {
 public:
  FrontWindow front_window() override {
    ++reads;
    for (const FrontWindow& window : windows_) {
      if (window.handle == front_) return window;
    }
    return {};
  }
  void watch_front_window(std::function<void()> changed) override { changed_ = std::move(changed); }
  bool watched() const { return static_cast<bool>(changed_); }

  long add(const std::string& title, int left = 0, int top = 0, bool own = false) {
    const long handle = next_handle_++;
    windows_.push_back(
        {handle, title.empty() ? "<" + std::to_string(handle) + ">" : title, left, top, own});
    return handle;
  }
  void bring_to_front(long handle) {
    front_ = handle;
    tell();
  }
  void move(long handle, int left, int top) {
    find(handle).left = left;
    find(handle).top = top;
    tell();
  }
  void retitle(long handle, const std::string& title) {
    find(handle).title = title;
    tell();
  }

  int reads = 0;

 private:
  FrontWindow& find(long handle) {
    for (FrontWindow& window : windows_) {
      if (window.handle == handle) return window;
    }
    return windows_.front();
  }
  void tell() {
    if (changed_) changed_();
  }

  std::vector<FrontWindow> windows_;
  long front_ = 0;
  long next_handle_ = 132456;
  std::function<void()> changed_;
};

// A keyboard whose keys the test presses and releases by virtual-key code.
class SimulatedKeys : public KeyWatch {
 public:
  KeysDown keys_down() override { return down_; }
  void watch_keys(std::function<void()> changed) override { changed_ = std::move(changed); }
  bool watched() const { return static_cast<bool>(changed_); }

  // Each key goes down in turn, each one told.
  void press(std::initializer_list<int> keys) {
    for (const int key : keys) set(key, true);
  }
  void release(std::initializer_list<int> keys) {
    for (const int key : keys) set(key, false);
  }
  void release_all() {
    down_.reset();
    tell();
  }

 private:
  void set(int key, bool down) {
    down_.set(key, down);
    // Shift, Ctrl and Alt are down under their common code and their left one.
    if (key >= 16 && key <= 18) down_.set(160 + 2 * (key - 16), down);
    tell();
  }
  void tell() {
    if (changed_) changed_();
  }

  KeysDown down_;
  std::function<void()> changed_;
};

// A pointer that records where it was moved and which buttons went down and up.
class RecordingMouse : public Mouse {
 public:
  PixelPoint pointer() override { return position; }
  void move_pointer(PixelPoint to) override {
    position = to;
    events.push_back("move " + std::to_string(to.x) + "," + std::to_string(to.y));
  }
  void press_button(MouseButton button, bool down) override {
    static const char* const kNames[] = {"left", "middle", "right"};
    events.push_back(std::string(kNames[static_cast<int>(button)]) + (down ? " down" : " up"));
  }

  PixelPoint position;
  std::vector<std::string> events;
};

class RecordingProgramStart : public ProgramStart {
 public:
  bool start(const std::string& path, WindowStyle style) override {
    started.push_back(path + " " + std::to_string(style));
    return succeeds;
  }
  std::vector<std::string> started;
  bool succeeds = true;
};

// Other applications' windows with numbered controls; what is written into
// them and which are clicked is recorded by control handle.
class SimulatedApplications : public ApplicationControls {
 public:
  long add_window(const std::string& title) {
    windows_.push_back({next_handle_++, title});
    return windows_.back().handle;
  }
  // A control of the window; its handle.
  long add_control(long window, int number, const std::string& title = "",
                   ControlKind kind = ControlKind::Field) {
    controls_.push_back({window, {next_handle_++, number, title, kind}});
    return controls_.back().second.handle;
  }
  long add_button(long window, int number, const std::string& title) {
    return add_control(window, number, title, ControlKind::Button);
  }

  std::vector<ApplicationWindow> top_level_windows() override { return windows_; }
  std::vector<ApplicationControl> controls(long window) override {
    std::vector<ApplicationControl> found;
    for (const auto& [owner, control] : controls_) {
      if (owner == window) found.push_back(control);
    }
    return found;
  }
  void set_text(long control, const std::string& text) override {
    actions.push_back("write " + std::to_string(control) + " " + text);
  }
  void click(long control) override { actions.push_back("click " + std::to_string(control)); }

  std::vector<std::string> actions;

 private:
  std::vector<ApplicationWindow> windows_;
  std::vector<std::pair<long, ApplicationControl>> controls_;
  long next_handle_ = 1001;
};

}  // namespace tavrin::testing
