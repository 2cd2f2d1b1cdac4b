#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/input_box.h"
#include "platform/window_activation.h"

namespace tavrin::testing {

class FakeClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void set_text(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

// Answers input boxes from a queue; with the queue empty it answers the default.
class ScriptedInputBox : public InputBox {
 public:
  struct Question {
    std::string prompt;
    std::string title;
    std::string default_answer;
    std::optional<ScreenPoint> position;
  };

  std::string ask(const std::string& prompt, const std::string& title,
                  const std::string& default_answer, std::optional<ScreenPoint> position) override {
    questions.push_back({prompt, title, default_answer, position});
    if (on_ask) on_ask();
    if (answers.empty()) return default_answer;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::string> answers;
  std::vector<Question> questions;
  std::function<void()> on_ask;  // runs while the box is "open"
};

class RecordingWindowActivation : public WindowActivation {
 public:
  bool activate_by_title(const std::string& title) override {
    activated.push_back(title);
    if (on_activate) on_activate();
    return true;
  }
  std::vector<std::string> activated;
  std::function<void()> on_activate;  // what the activation does on the desktop
};

}  // namespace tavrin::testing
