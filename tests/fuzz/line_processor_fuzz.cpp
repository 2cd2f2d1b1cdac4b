// Feeds random lines, random rule tables and random sources to the line
// processor. The input is split at byte 0x1E into: source tag selector, line,
// then pattern/replacement pairs, removal codes, prefix, suffix. It checks
// that a brace that came with outside data never opens a command and that no
// output or trace line outgrows its bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/core_commands.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "fuzz_input.h"
#include "virtual_event_loop.h"

namespace {

using tavrin::fuzzing::split;

constexpr tavrin::Source kSources[] = {tavrin::Source::Serial, tavrin::Source::File,
                                       tavrin::Source::Tcp,    tavrin::Source::Plugin,
                                       tavrin::Source::Usb,    tavrin::Source::Keyboard,
                                       tavrin::Source::Button, tavrin::Source::All};

// A command of its own, in both forms: it must never be opened by a brace
// that came with a line from a device or a peer.
tavrin::Registrations add_sentinel(tavrin::LineCore& core) {
  tavrin::Registrations added;
  for (const char* name : {"{SENTINEL}", "{SENTINEL["}) {
    added += core.commands.add(name, [](tavrin::CommandCall& call) {
      if (call.line().text.from_outside(call.position())) __builtin_trap();
      call.remove();
    });
  }
  return added;
}

// Every output and every kept trace line stays within its bound.
void check_bounds(const std::string& result, const tavrin::TraceLog& trace) {
  if (result.size() > tavrin::LineText::kMaxLength) __builtin_trap();
  for (const std::string& line : trace.lines()) {
    if (line.size() > 64 + 6 * tavrin::TraceLog::kMaxTextShown) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = split(data, size, '\x1E');
  tavrin::testing::VirtualEventLoop loop;
  tavrin::LineCore core(loop);
  const tavrin::Registrations commands = tavrin::register_core_commands(core);
  const tavrin::Registrations sentinels = add_sentinel(core);
  tavrin::LineProcessor processor(core);

  const tavrin::Source source =
      kSources[parts[0].empty() ? 0 : static_cast<uint8_t>(parts[0][0]) % 8];
  std::string line = parts.size() > 1 ? parts[1] : std::string();
  size_t next = 2;
  for (; next + 1 < parts.size() && core.settings.rules.size() < 20; next += 2) {
    if (parts[next] == "\x1F") break;
    core.settings.rules.push_back({parts[next], parts[next + 1]});
  }
  if (next < parts.size())
    core.settings.removal_codes =
        split(reinterpret_cast<const uint8_t*>(parts[next].data()), parts[next].size(), ',');
  if (next + 1 < parts.size()) core.settings.prefix = parts[next + 1];
  if (next + 2 < parts.size()) core.settings.suffix = parts[next + 2];

  processor.process_line(line, source);
  check_bounds(line, core.trace);
  std::string again = line;
  processor.process_line(again, source);  // the last command text now comes from the first line
  check_bounds(again, core.trace);
  return 0;
}
