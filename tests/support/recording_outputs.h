#pragma once

#include <string>
#include <vector>

#include "core/output_ports.h"

namespace tavrin::testing {

// Keeps every text an output was given, with the output's name, in one
// shared journal so tests can check the order across outputs.
struct OutputJournal {
  std::vector<std::string> entries;  // "name:text"
};

class RecordingOutput : public PluginOutput {
 public:
  RecordingOutput(OutputJournal& journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  void send(const std::string& text) override { journal_.entries.push_back(name_ + ":" + text); }
  bool link_up() const override { return up; }
  bool up = true;

 private:
  OutputJournal& journal_;
  std::string name_;
};

class RecordingKeyboard : public KeyboardOutput {
 public:
  explicit RecordingKeyboard(OutputJournal& journal) : journal_(journal) {}
  bool user32_path() const override { return user32; }
  Task type(const std::string& text, bool wait) override {
    journal_.entries.push_back(std::string(wait ? "keyboard(wait):" : "keyboard:") + text);
    co_return;
  }
  bool user32 = true;

 private:
  OutputJournal& journal_;
};

}  // namespace tavrin::testing
