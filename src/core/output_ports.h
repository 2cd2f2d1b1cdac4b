#pragma once

#include <string>

#include "base/task.h"

// The outputs a processed line can go to. Each is implemented by the layer
// that owns the channel; an output that is not wired yet is a null pointer
// and its dispatcher step only writes its trace line.
namespace tavrin {

// Serial send, the file output buffer, TCP send.
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void send(const std::string& text) = 0;
};

class PluginOutput : public TextOutput {
 public:
  // The tag of VSP_IN_STATUS: "1" while the plugin link is up.
  virtual bool link_up() const = 0;
};

class KeyboardOutput {
 public:
  virtual ~KeyboardOutput() = default;
  // True for the user32 path ("TX KB:"), false for the SendKeys path ("TX KB VB:").
  virtual bool user32_path() const = 0;
  // Types the text on the path user32_path() names; the task is done once
  // the last key was sent (with `wait` set on the SendKeys path, once the
  // keys were processed).
  virtual Task type(const std::string& text, bool wait) = 0;
};

// "{WinDesk}", "{StartWin}", "{WinCur}": rewrite the line for every output.
class WindowDirectives {
 public:
  virtual ~WindowDirectives() = default;
  virtual void apply(std::string& text) = 0;
};

// Keeps keyboard capture from taking the keys Tavrin itself types.
class CaptureSuppression {
 public:
  virtual ~CaptureSuppression() = default;
  virtual void arm() = 0;
};

struct OutputPorts {
  TextOutput* serial = nullptr;
  TextOutput* file = nullptr;
  TextOutput* tcp = nullptr;
  PluginOutput* plugin = nullptr;
  KeyboardOutput* keyboard = nullptr;
  WindowDirectives* directives = nullptr;
  CaptureSuppression* capture_suppression = nullptr;
};

// SW_OUTPUT(0) to SW_OUTPUT(3).
struct OutputSwitches {
  bool serial = false;
  bool file = false;
  bool tcp = false;
  bool keyboard = true;
};

}  // namespace tavrin
