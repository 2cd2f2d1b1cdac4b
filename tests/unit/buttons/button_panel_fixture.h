/*
 * Builds a ButtonPanel whose services are fakes or lambdas over the fixture's own fields, so a
 * test drives the panel and then reads back what it asked for. The lambdas read open, front,
 * gate_open and movable at call time, so a test may change them after construction. Other lambdas
 * record sends, windows brought back, snapshots, runs and traces. The view factory gives each
 * window a FakeButtonView, kept by window address so view(n) can find it through the panel's own
 * numbering. Helpers build button-file lines and load them from the in-memory file system.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "button_fakes.h"
#include "buttons/button_panel.h"

namespace tavrin::testing {

// Keeps only the text of each message; the title and icon arguments are dropped.
class RecordingMessages : public MessageBox {
 public:
  void show(const std::string& message, const std::string&, MessageIcon) override {
    shown.push_back(message);
  }
  std::vector<std::string> shown;
};

// A control panel with fake views, files in memory, a virtual clock and a
// front window the test sets.
class ButtonPanelTest : public ::testing::Test {
 protected:
  static constexpr const char* kDirectory = "/cfg";

  ButtonPanelTest() {
    files.directories.insert(kDirectory);
    ButtonServices s;
    s.loop = &loop;
    s.files = &files;
    s.messages = &messages;
    s.configuration_directory = [] { return std::string(kDirectory); };
    s.configuration_open = [this] { return open; };
    s.front_window = [this] { return &front; };
    s.pause_tracker = [this] { tracker_paused = true; };
    s.resume_tracker = [this] { tracker_paused = false; };
    s.bring_back = [this](const FrontWindowRecord& r) { brought_back.push_back(r.title); };
    s.send = [this](const std::string& text) {
      sent.push_back(text);
      // Captured at each send, so a test can check that the tracker was paused around the send
      // itself; on_send then lets a test act while that send is still in progress.
      paused_while_sending = tracker_paused;
      if (on_send) on_send();
    };
    s.save_gate_open = [this] { return gate_open; };
    s.snapshot = [this] { ++snapshots; };
    s.run = [this] { ++runs; };
    s.movable = [this] { return movable; };
    s.trace = [this](const std::string& text) { traces.push_back(text); };
    // Ownership of each view passes to the panel; the fixture keeps only the raw pointer, keyed by
    // the window it was made for.
    panel = std::make_unique<ButtonPanel>(s, panel_view, [this](ButtonWindow& window) {
      auto view = std::make_unique<FakeButtonView>();
      view->files = &files;
      views[&window] = view.get();
      return view;
    });
  }

  FakeButtonView& view(int number) { return *views.at(panel->window(number)); }
  ButtonWindow& window(int number) { return *panel->window(number); }

  // A button file line from its fields; missing fields are left out.
  static std::string line(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) text += kButtonFieldSeparator;
      text += fields[i];
    }
    return text;
  }
  // Eighteen fields with width 1500, height 1000, the default colour and fonts, no picture and the
  // last (snap) field at 0; x and y default to 300 and 450.
  static std::string button(const std::string& number, const std::string& text,
                            const std::string& send = "Hello", const std::string& titles = "",
                            const std::string& x = "300", const std::string& y = "450") {
    return line({number, text, send, x, y, "1500", "1000", titles, "-2147483633", "Arial", "0", "0",
                 "Arial", "8.25", "0", "0", "", "0"});
  }
  void load(const std::vector<std::string>& lines, const std::string& path = "/cfg/in.BUT") {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    files.put(path, bytes);
    panel->load_button_file(path);
  }
  std::vector<std::string> item_texts() const {
    std::vector<std::string> texts;
    for (const auto& item : panel->items()) texts.push_back(item.text);
    return texts;
  }
  // Lets the save writer tick until it has written.
  void let_writer_run() { loop.advance(0.5); }

  VirtualEventLoop loop;
  FakeFileSystem files;
  RecordingMessages messages;
  FakePanelView panel_view;
  std::map<const ButtonWindow*, FakeButtonView*> views;
  std::unique_ptr<ButtonPanel> panel;

  // Returned by configuration_open; tests set it true to put the buttons into edit mode.
  bool open = false;
  FrontWindowRecord front;
  bool tracker_paused = false;
  bool paused_while_sending = false;
  std::vector<std::string> brought_back;
  std::vector<std::string> sent;
  std::function<void()> on_send;
  bool gate_open = true;
  int snapshots = 0;
  int runs = 0;
  bool movable = false;
  std::vector<std::string> traces;
};

}  // namespace tavrin::testing
