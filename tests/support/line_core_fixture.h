#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_core.h"
#include "core/line_processor.h"
#include "core/source_tag.h"
#include "fake_desktop_services.h"
#include "recording_outputs.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {

// A line processor with the core commands, a virtual clock, fake desktop
// services and recording outputs.
class LineCoreTest : public ::testing::Test {
 protected:
  LineCoreTest();

  // Runs a line through the processor, letting the virtual time run on until
  // it is done, and returns its final text.
  std::string process(std::string line, Source source = Source::All);
  void add_rule(const std::string& pattern, const std::string& replacement) {
    core.settings.rules.push_back({pattern, replacement});
  }
  // The trace lines written since the last call, without their code groups.
  std::vector<std::string> take_trace();
  // Whether one of the trace lines written since the last take begins with `prefix`.
  bool traced_line_starting(const std::string& prefix);
  // What the keyboard output was given, in order.
  std::vector<std::string> typed() const;

  VirtualEventLoop loop;
  LineCore core{loop};
  LineProcessor processor{core};
  FakeClipboard clipboard;
  ScriptedInputBox input_box;
  RecordingWindowActivation windows;
  OutputJournal journal;
  RecordingOutput serial{journal, "serial"};
  RecordingOutput file{journal, "file"};
  RecordingOutput tcp{journal, "tcp"};
  RecordingOutput plugin{journal, "plugin"};
  RecordingKeyboard keyboard{journal};
  // Commands and actions a test registers; the core commands are among them.
  Registrations registered;

 private:
  size_t trace_seen_ = 0;
  std::vector<std::string> all_trace_;
  class TraceTap;
  std::unique_ptr<TraceListener> tap_;
  Registration tapping_;
};

}  // namespace tavrin::testing
