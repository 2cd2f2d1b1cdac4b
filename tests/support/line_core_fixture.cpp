/*
 * Wires fake desktop services and recording outputs into the LineCore, registers the core commands
 * and taps the core's trace. Every trace line is kept in all_trace_, and take_trace() hands out
 * only the lines past trace_seen_, so traced_line_starting() also uses up the lines it looks at.
 */
#include "line_core_fixture.h"

#include <algorithm>
#include <optional>

#include "core/core_commands.h"

namespace tavrin::testing {

class LineCoreTest::TraceTap : public TraceListener {
 public:
  explicit TraceTap(std::vector<std::string>& lines) : lines_(lines) {}
  void trace_line_added(const std::string& line) override {
    // rfind cuts at the last " = DEC:", so "A = DEC:65" becomes "A"; a line without it is kept
    // whole.
    const size_t codes = line.rfind(" = DEC:");
    lines_.push_back(codes == std::string::npos ? line : line.substr(0, codes));
  }

 private:
  std::vector<std::string>& lines_;
};

LineCoreTest::LineCoreTest() {
  core.desktop.clipboard = &clipboard;
  core.desktop.input_box = &input_box;
  core.desktop.windows = &windows;
  core.ports.serial = &serial;
  core.ports.file = &file;
  core.ports.tcp = &tcp;
  core.ports.plugin = &plugin;
  core.ports.keyboard = &keyboard;
  // The plugin output starts with its link down.
  plugin.up = false;
  registered += register_core_commands(core);
  tap_ = std::make_unique<TraceTap>(all_trace_);
  tapping_ = core.trace.add_listener(*tap_);
}

std::string LineCoreTest::process(std::string line, Source source) {
  std::optional<std::string> final_text;
  processor.receive(std::move(line), source,
                    [&final_text](const std::string& text) { final_text = text; });
  loop.run_until([&final_text] { return final_text.has_value(); });
  // If the callback has not run when run_until returns, the result is "(still waiting)".
  return final_text.value_or("(still waiting)");
}

std::vector<std::string> LineCoreTest::take_trace() {
  std::vector<std::string> fresh(all_trace_.begin() + trace_seen_, all_trace_.end());
  trace_seen_ = all_trace_.size();
  return fresh;
}

bool LineCoreTest::traced_line_starting(const std::string& prefix) {
  const std::vector<std::string> lines = take_trace();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

std::vector<std::string> LineCoreTest::typed() const {
  std::vector<std::string> texts;
  for (const std::string& entry : journal.entries) {
    // Both "keyboard:" and "keyboard(wait):" start with "keyboard", so in either case the text
    // after the first colon is kept.
    if (entry.starts_with("keyboard")) texts.push_back(entry.substr(entry.find(':') + 1));
  }
  return texts;
}

}  // namespace tavrin::testing
